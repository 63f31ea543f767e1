// velactl res: results files as JSON (dump, make) and their samples as CSV.
#include "Command.h"

#include "results/ResultsFileReader.h"
#include "results/ResultsFileWriter.h"
#include "results/ResultsJson.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cstdio>

namespace vela::cli {
namespace {

using namespace vela::results;

// Holds both images because a read fills whichever matches the file; outcome.status tells which.
struct Loaded {
    ReadOutcome outcome;
    ResultsFileImage gloss;
    OpacityFileImage opacity;
};

// The incomplete-file note can print even when the read succeeds, and success is decided by the
// outcome alone.
bool load(const QString& path, Loaded* loaded)
{
    loaded->outcome = readResultsFile(path, loaded->gloss, loaded->opacity);
    // A short file that was read is said so on standard error; the output stays clean.
    if (const QString note = describeIncomplete(loaded->outcome); !note.isEmpty())
        std::fprintf(stderr, "velactl: %s\n", note.toUtf8().constData());
    return loaded->outcome.ok();
}

int dump(const QString& path)
{
    Loaded l;
    if (!load(path, &l))
        return fail(describeReadFailure(l.outcome));
    // The opacity status picks the opacity image; every other successful status is dumped as
    // gloss.
    const QByteArray json = l.outcome.status == ReadStatus::Opacity ? toJsonText(l.opacity)
                                                                    : toJsonText(l.gloss);
    // Raw bytes are written straight to stdout and flushed.
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fflush(stdout);
    return 0;
}

int csv(const QString& path)
{
    Loaded l;
    if (!load(path, &l))
        return fail(describeReadFailure(l.outcome));
    out(l.outcome.status == ReadStatus::Opacity ? toCsv(l.opacity) : toCsv(l.gloss));
    return 0;
}

// The JSON object is read from standard input in one piece. It is converted to an image, then
// written to the path as gloss or opacity depending on what the JSON held.
int make(const QString& path)
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read standard input"));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(input.readAll(), &parseError);
    if (!doc.isObject())
        return fail(QStringLiteral("standard input is not a JSON object: %1")
                        .arg(parseError.errorString()));
    JsonImage image;
    QString error;
    if (!fromJson(doc.object(), &image, &error))
        return fail(error);
    // As every save of the program: a trailer without a base name or write date gets them.
    const bool written = image.opacity
        ? writeResultsImage(path, image.opacityImage, TrailerStamp::WhenEmpty)
        : writeResultsImage(path, image.gloss, TrailerStamp::WhenEmpty);
    if (!written)
        return fail(QStringLiteral("cannot write %1").arg(path));
    return 0;
}

// Every res verb takes exactly one file, so the words must be "res VERB FILE".
int res(const QStringList& args)
{
    const QStringList words = positional(args);
    if (words.size() != 3)
        return fail(QStringLiteral("usage: velactl res dump|make|csv FILE"), 2);
    const QString& verb = words[1];
    if (verb == QLatin1String("dump"))
        return dump(words[2]);
    if (verb == QLatin1String("make"))
        return make(words[2]);
    if (verb == QLatin1String("csv"))
        return csv(words[2]);
    return fail(QStringLiteral("unknown res command: %1").arg(verb), 2);
}

const Registration kRes("res",
                        "res dump FILE | res make FILE < JSON | res csv FILE  (results files)",
                        res);

} // namespace
} // namespace vela::cli
