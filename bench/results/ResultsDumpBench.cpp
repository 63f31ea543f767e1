// Dumps a folder of 1,000 results files (full gloss files, opacity batches and legacy files)
// to JSON, as velactl res dump does for each, and reports the time taken.
//   bench_results_dump [FOLDER]   (without a folder, one is made and filled in /tmp)
#include "results/ResultsFileReader.h"
#include "results/ResultsFileWriter.h"
#include "platform/AtomicWrite.h"
#include "results/ResultsJson.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

using namespace vela::results;

namespace {

// The number of files fill() writes when no folder is given on the command line.
constexpr int kFiles = 1000;

// Every one of the kMaxSamples slots is filled. The value is 80 + ((i*37 + seed) % 200) / 10, so
// it stays between 80.0 and 99.9; for example, seed 0 and i = 3 give 111 % 200 = 111, which is
// 91.1.
QByteArray glossFile(int seed)
{
    ResultsFileImage image;
    ResultsRecord& r = image.record;
    r.instrumentCode = 60;
    r.setSheet(QStringLiteral("Default Analysis Sheet"));
    r.setAngle(QStringLiteral("60 \u00B0"));
    r.setInstrument(QStringLiteral("Vela-Gloss"));
    r.setDate(QStringLiteral("9/12/2026 10:00:00"));
    r.sampleCount = kMaxSamples;
    for (int i = 0; i < kMaxSamples; ++i) {
        r.values[i] = 80.0f + float((i * 37 + seed) % 200) / 10.0f;
        r.tags[i] = (i + seed) % 17 == 0;
        r.setComment(i, QStringLiteral("sample %1 of panel %2").arg(i).arg(seed));
    }
    // The base name is padded to four digits, so seed 7 gives "Panel0007".
    image.trailer.setBase(QStringLiteral("Panel%1").arg(seed, 4, 10, QLatin1Char('0')));
    return imageBytes(image);
}

QByteArray opacityFile(int seed)
{
    OpacityFileImage image;
    OpacityRecord& r = image.record;
    r.instrumentCode = 8;
    r.batchNumber = seed;
    r.blackCount = r.whiteCount = kMaxReadings;
    for (int i = 0; i < kMaxReadings; ++i) {
        r.black[i] = float(i + seed);
        r.white[i] = float(i * 2 + seed);
    }
    return imageBytes(image);
}

QByteArray legacyFile(int seed)
{
    LegacyResultsRecord legacy;
    legacy.angleCode = 85.0f;
    legacy.sampleNumber = 1000.0f;
    for (int i = 0; i < 1000; ++i)
        legacy.values[i] = float(i + seed);
    // The record is written as its raw in-memory bytes, sizeof included, with no conversion.
    return QByteArray(reinterpret_cast<const char*>(&legacy), sizeof legacy);
}

bool fill(const QString& folder)
{
    for (int i = 0; i < kFiles; ++i) {
        // The pattern repeats every ten files: a remainder of 8 makes an opacity batch and 9 a
        // legacy file. Of the 1,000 files, 100 are opacity batches, 100 are legacy files and 800
        // are gloss files.
        const QByteArray bytes = i % 10 == 8 ? opacityFile(i) : i % 10 == 9 ? legacyFile(i)
                                                                           : glossFile(i);
        // File names are zero-padded to four digits, for example File0042.res, so the name sort
        // further down keeps the order in which they were written.
        const QString path = folder + QStringLiteral("/File%1.res").arg(i, 4, 10, QLatin1Char('0'));
        // Filling stops at the first write that fails.
        if (!vela::platform::writeFileAtomically(path, bytes))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The temporary folder is always created but is used only when no folder argument is given,
    // and it is removed when main returns.
    QTemporaryDir temp;
    QString folder = app.arguments().value(1);
    if (folder.isEmpty()) {
        folder = temp.path();
        if (!fill(folder)) {
            std::fprintf(stderr, "cannot fill %s\n", qPrintable(folder));
            return 1;
        }
    }
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.res")}, QDir::Files,
                                                     QDir::Name);
    QElapsedTimer timer;
    // The timer starts after the folder is filled, so it covers only reading and JSON conversion.
    timer.start();
    qint64 jsonBytes = 0;
    int failed = 0;
    for (const QString& name : files) {
        ResultsFileImage gloss;
        OpacityFileImage opacity;
        // Both images are passed in; the returned status tells which one the file was read into.
        const ReadOutcome o = readResultsFile(folder + u'/' + name, gloss, opacity);
        if (!o.ok()) {
            ++failed;
            continue;
        }
        // Only the size of the JSON text is kept, so the figure reflects the conversion without
        // storing its output.
        jsonBytes += (o.status == ReadStatus::Opacity ? toJsonText(opacity) : toJsonText(gloss))
                         .size();
    }
    const qint64 ms = timer.elapsed();
    std::printf("dumped %lld files (%d refused) to %.1f MB of JSON in %lld ms\n",
                static_cast<long long>(files.size()), failed, double(jsonBytes) / 1e6,
                static_cast<long long>(ms));
    // Any refused file makes the exit status 1.
    return failed == 0 ? 0 : 1;
}
