/*
 * Runs service logging and the EEPROM dump against an InstrumentSetup. nextInterval turns the
 * interval edit into the next timer value. runLogStep takes one battery or gloss reading and
 * decides whether it is logged. dumpEeprom reads every word through the setup's link, and
 * eepromDumpText splices those words into the dump file's existing text before an atomic write.
 */
#include "DataLogging.h"

#include "link/CommandSet.h"
#include "link/InstrumentLink.h"
#include "platform/AtomicWrite.h"
#include "platform/PrivateProfile.h"
#include "platform/Wait.h"

#include <QFile>

namespace vela::service {

IntervalStep nextInterval(const QString& editText, int currentMs)
{
    IntervalStep step;
    bool ok = false;
    // Parsed as 64-bit so that a huge entry is clamped to a day before the multiplication by 1000.
    qint64 seconds = editText.trimmed().toLongLong(&ok);
    if (!ok || seconds < 0) {
        seconds = 1;
        step.invalid = true;
    } else if (seconds > kLogMaxIntervalSeconds) {
        seconds = kLogMaxIntervalSeconds;
        step.invalid = true;
    }
    const int wanted = int(seconds * 1000);
    // Results under 1000 ms keep the current interval. With currentMs 5000, "0" keeps 5000 and the
    // edit shows "5"; "12" gives 12000; "abc" gives 1000, flagged invalid.
    step.timerMs = (wanted >= 1000 && wanted != currentMs) ? wanted : currentMs;
    step.editText = QString::number(step.timerMs / 1000);
    return step;
}

LogStep runLogStep(InstrumentSetup& setup, LogWhat what)
{
    LogStep step;
    if (what == LogWhat::Battery) {
        double volts = 0.0;
        step.outcome = setup.ReadBatteryVoltage(volts);
        step.ran = step.outcome.ran;
        if (!step.ran)
            return step;
        if (!step.outcome.ok)
            step.skipped = QStringLiteral("No reply from the instrument: nothing logged.");
        else if (volts <= 0.0)
            step.skipped = QStringLiteral("Battery voltage 0: nothing logged.");
        step.logged = step.outcome.ok && volts > 0.0;
        step.value = volts;
        return step;
    }
    step.outcome = setup.TakeReading(true, step.reading);
    step.ran = step.outcome.ran;
    if (!step.ran)
        return step;
    // A reading that cleared the gloss but brought no value counts as no reply; no value without a
    // clear means the instrument was not on its measurement screen.
    if (!step.outcome.ok || (step.reading.clearGloss && !step.reading.glossValue))
        step.skipped = QStringLiteral("No reply from the instrument: nothing logged.");
    else if (!step.reading.glossValue)
        step.skipped = QStringLiteral("The instrument is not on its measurement screen: nothing logged.");
    step.logged = step.skipped.isEmpty();
    step.value = step.reading.glossValue.value_or(0.0);
    return step;
}

QByteArray eepromDumpText(const QByteArray& existing, const QList<quint16>& words)
{
    // The new text keeps the file's line endings: CRLF when the file is empty or already uses
    // CRLF, LF otherwise. Word i is keyed by address 2i, so word 3 holding 517 gives "loc 6=
    // 517=".
    const QByteArray eol = existing.isEmpty() || existing.contains("\r\n") ? "\r\n" : "\n";
    QByteArray section = "[" + kEepromDumpSection.toLatin1() + "]" + eol;
    for (int i = 0; i < words.size(); ++i)
        section += "loc " + QByteArray::number(2 * i) + "= " + QByteArray::number(words[i]) + "=" + eol;

    // Keep every other section as it is; the dump's own is replaced where it stood.
    QList<QByteArray> lines = existing.split('\n');
    // Drops the empty piece after a final newline so that no blank line is added.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QByteArray out;
    bool inDump = false, placed = false;
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            const QByteArray name = trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed();
            inDump = QString::fromLatin1(name).compare(kEepromDumpSection, Qt::CaseInsensitive) == 0;
            // The new section takes the place of the first dump section found. Lines of that
            // section and of any later dump sections are dropped, and a file without one gets the
            // section appended at the end.
            if (inDump && !placed) {
                out += section;
                placed = true;
            }
        }
        if (!inDump)
            out += line + eol;
    }
    if (!placed)
        out += section;
    return out;
}

EepromDumpResult dumpEeprom(InstrumentSetup& setup, int pauseMs, const QString& path)
{
    EepromDumpResult result;
    result.path = platform::PrivateProfile::resolve(path);
    if (setup.Busy()) {
        result.ran = false;
        return result;
    }
    link::InstrumentLink& link = setup.Link();
    for (int i = 0; i < kEepromDumpWords; ++i) {
        quint32 value = 0;
        // A reply lost on the line gets one more try before the dump gives up.
        const auto read = [&] { return link.SendCommand(link::cmd::kReadEeprom, 2 * i, &value); };
        // When the first try fails because the frame was never sent, no second try is made.
        if (!read() && (link.FrameUnsent() || !read())) {
            // One word missing already spoils the backup: stop instead of waiting out the rest.
            result.failed = kEepromDumpWords - i;
            result.error = QStringLiteral("The EEPROM word at address %1 could not be read: %2 was not written.")
                               .arg(2 * i).arg(result.path);
            return result;
        }
        result.words.append(quint16(value & 0xFFFF));
        if (pauseMs > 0)
            platform::waitKeepingAlive(pauseMs);
    }
    QFile file(result.path);
    // A file that cannot be opened is treated as empty, so the dump starts a new file.
    QByteArray existing;
    if (file.open(QIODevice::ReadOnly))
        existing = file.readAll();
    QString why;
    result.written = platform::writeFileAtomically(result.path, eepromDumpText(existing, result.words), &why);
    if (!result.written)
        result.error = QStringLiteral("%1 could not be written: %2").arg(result.path, why);
    return result;
}

} // namespace vela::service
