#pragma once
// What every fuzz target shares: a Qt application object made once, and the input as bytes.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace vela::fuzz {

/// The Qt core application the parsers may rely on (text codecs, paths); made on first use
/// and kept to the end of the process (destroyed among the exit handlers it would outlive
/// Qt's own globals).
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "vela-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = nullptr;
    if (!QCoreApplication::instance())
        app = new QCoreApplication(argc, argv);
    (void)app;
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// A scratch folder that lives as long as the fuzzing process: in shared memory when the machine
/// has it, because the targets that save go through the atomic write, whose flush to a disk
/// would otherwise be most of each run.
inline const QString& scratchFolder()
{
    static QTemporaryDir dir = [] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        if (shm.isDir() && shm.isWritable())
            return QTemporaryDir(QStringLiteral("/dev/shm/vela-fuzz-XXXXXX"));
        return QTemporaryDir();
    }();
    static const QString path = dir.path();
    return path;
}

} // namespace vela::fuzz
