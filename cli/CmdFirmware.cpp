// velactl firmware: the programming window's sequences without the window: erase, checksum,
// execute and programming an ".H16" image through the boot loader, and the record stream an
// image converts to.
#include "Command.h"
#include "CmdLinkCommon.h"
#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareLoader.h"
#include "firmware/FirmwareTexts.h"
#include "platform/AtomicWrite.h"

#include <cstdio>

namespace vela::cli {
namespace {

using namespace vela::firmware;

/// Status lines and the stream's progress (every tenth) on standard error.
class ConsoleHost : public LoaderHost {
public:
    // Status lines go straight to stderr.
    void ShowStatus(const QString& text) override { say(text); }
    // Prints only when the completed tenth rises. With a total of 1000, done 250 prints "20%", and
    // done 290 (still tenth 2) prints nothing. Because the count starts at 0, no 0% line appears,
    // and a total of 0 never prints.
    void ShowProgress(qint64 done, qint64 total) override
    {
        const int tenth = total > 0 ? int(done * 10 / total) : 0;
        if (tenth <= m_tenth)
            return;
        m_tenth = tenth;
        say(QStringLiteral("%1%: %2 of %3 bytes").arg(tenth * 10).arg(done).arg(total));
    }
    static void say(const QString& text)
    {
        std::fprintf(stderr, "velactl: %s\n", text.toUtf8().constData());
        // Flushed at once so progress shows while a long stream is still being sent.
        std::fflush(stderr);
    }

private:
    int m_tenth = 0;
};

/// The image FILE names, or the file message with the reason.
bool loadImage(const QString& file, FirmwareImage& image, QString& reason)
{
    QString why;
    // Only a fully loaded image counts; any other load result becomes the file-error text with the
    // loader's reason appended.
    if (LoadFirmwareImage(file, image, &why) == ImageLoad::Loaded)
        return true;
    reason = QStringLiteral("%1 (%2)").arg(QString::fromLatin1(texts::kFileError), why);
    return false;
}

/// Opens the port and applies --time-scale to the loader's pauses.
bool prepare(link::InstrumentLink& link, FirmwareLoader& loader, const QStringList& args, QString& reason)
{
    // --time-scale is optional. When given it must parse and be above 0, and it scales every
    // loader pause. The port is opened only after this check, so a bad value never opens it.
    const QString scale = option(args, QStringLiteral("--time-scale"));
    if (!scale.isEmpty()) {
        bool ok = false;
        const double factor = scale.toDouble(&ok);
        if (!ok || factor <= 0) {
            reason = QStringLiteral("bad --time-scale value");
            return false;
        }
        loader.Timings() = loader.Timings().scaled(factor);
    }
    return openLinkPort(link, args, reason);
}

// Expects "firmware convert IN OUT", four positional words, and needs no port. Only the image's
// record stream is written, atomically.
int convert(const QStringList& words)
{
    if (words.size() != 4)
        return fail(QStringLiteral("usage: velactl firmware convert FILE.H16 OUT.bin"), 2);
    FirmwareImage image;
    QString reason;
    if (!loadImage(words[2], image, reason))
        return fail(reason);
    if (!platform::writeFileAtomically(words[3], image.stream))
        return fail(QStringLiteral("cannot write %1").arg(words[3]));
    return 0;
}

// On success the result text goes to stderr and the checksum to stdout, so a script captures just
// the checksum.
int program(FirmwareLoader& loader, const FirmwareImage& image)
{
    ConsoleHost host;
    const ProgramResult result = loader.Program(image.stream, host);
    if (result != ProgramResult::Programmed)
        return fail(loader.ResultText(result));
    ConsoleHost::say(loader.ResultText(result));
    out(FirmwareLoader::ChecksumText(loader.Checksum()) + u'\n');
    return 0;
}

// Any verb other than erase or checksum runs execute; firmware() passes only those three.
int runSequence(const QString& verb, FirmwareLoader& loader)
{
    if (verb == QLatin1String("erase")) {
        if (!loader.Erase())
            return fail(loader.ErrorText());
        out(QString::fromLatin1(texts::kErasedOk) + u'\n');
    } else if (verb == QLatin1String("checksum")) {
        if (!loader.ReadChecksum())
            return fail(loader.ErrorText());
        out(FirmwareLoader::ChecksumText(loader.Checksum()) + u'\n');
    } else if (!loader.Execute()) {
        return fail(QString::fromLatin1(texts::kNoReply));
    }
    return 0;
}

// Convert is dispatched before the port checks, since it works on files alone.
int firmware(const QStringList& args)
{
    const QStringList words = positional(args);
    const QString verb = words.value(1);
    if (verb == QLatin1String("convert"))
        return convert(words);
    const bool sequence = verb == QLatin1String("erase") || verb == QLatin1String("checksum")
                          || verb == QLatin1String("execute");
    // Erase, checksum and execute take no file (two words); program takes exactly one (three
    // words).
    if (!(sequence && words.size() == 2) && !(verb == QLatin1String("program") && words.size() == 3))
        return fail(QStringLiteral("usage: velactl firmware erase|checksum|execute --port DEV, "
                                   "program --port DEV FILE.H16, convert FILE.H16 OUT.bin"), 2);
    // A damaged image is refused before the port is even opened.
    FirmwareImage image;
    QString reason;
    if (!sequence && !loadImage(words[2], image, reason))
        return fail(reason);
    link::InstrumentLink link;
    FirmwareLoader loader(link);
    if (!prepare(link, loader, args, reason))
        return fail(reason);
    // The image is only loaded, and used, on the program path.
    return sequence ? runSequence(verb, loader) : program(loader, image);
}

const Registration kFirmware(
    "firmware",
    "firmware erase|checksum|execute --port DEV [--baud N] [--time-scale F] | "
    "firmware program --port DEV [--baud N] [--time-scale F] FILE.H16 | "
    "firmware convert FILE.H16 OUT.bin",
    firmware);

} // namespace
} // namespace vela::cli
