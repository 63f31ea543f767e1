/*
 * Implements the helpers the test programs share. DialogsFixture::SetUp installs scripted dialogs
 * and points VELA_SETTINGS_DIR at a fresh temporary folder; TearDown reports prompts nobody
 * scripted, removes the dialogs and restores the variable, so the two must run as a pair. Beside
 * the fixture there are file helpers, the source-folder lookup and a runner that feeds a child
 * program its standard input and collects its output.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace vela::test {

void DialogsFixture::SetUp()
{
    ASSERT_TRUE(m_settings.isValid());
    ASSERT_TRUE(m_work.isValid());
    // The old value is kept so TearDown can restore it; isNull tells an unset variable from an
    // empty one.
    m_oldSettingsEnv = qgetenv("VELA_SETTINGS_DIR");
    qputenv("VELA_SETTINGS_DIR", m_settings.path().toLocal8Bit());
    // The raw pointer is taken before ownership moves into setDialogs, for use in dialogs() and
    // TearDown.
    auto impl = std::make_unique<platform::ScriptedDialogs>();
    m_dialogs = impl.get();
    platform::setDialogs(std::move(impl));
}

void DialogsFixture::TearDown()
{
    // Prompts that were not scripted are reported before the dialogs are removed.
    for (const auto& r : m_dialogs->unexpected())
        ADD_FAILURE() << "unexpected prompt: " << r.caption.toStdString() << " / "
                      << r.text.toStdString();
    platform::setDialogs(nullptr);
    m_dialogs = nullptr;
    if (m_oldSettingsEnv.isNull())
        qunsetenv("VELA_SETTINGS_DIR");
    else
        qputenv("VELA_SETTINGS_DIR", m_oldSettingsEnv);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QString sourceDir()
{
#ifdef VELA_SOURCE_DIR
    return QStringLiteral(VELA_SOURCE_DIR);
#else
    // Without VELA_SOURCE_DIR defined, the current directory is used instead.
    return QDir::currentPath();
#endif
}

ProgramRun runProgram(const QString& program, const QStringList& args, const QByteArray& input,
                      const QString& workingDir, int timeoutMs)
{
    QProcess p;
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(program, args);
    if (!p.waitForStarted()) {
        ADD_FAILURE() << program.toStdString() << " did not start";
        return {};
    }
    p.write(input);
    // Closing standard input lets a program that reads to end of input go on and finish.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        ADD_FAILURE() << program.toStdString() << " did not finish in " << timeoutMs << " ms";
        // On timeout the process is killed and waited for, so its output can still be collected
        // with code -1.
        p.kill();
        p.waitForFinished();
        return {-1, p.readAllStandardOutput(), p.readAllStandardError()};
    }
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

} // namespace vela::test
