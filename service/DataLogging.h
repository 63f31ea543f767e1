#pragma once
// Service logging without a window: the timer rule of a logging step, one logging step of the
// battery voltage or the gloss reading, and the EEPROM dump. The set-up window and velactl
// drive the same steps.
#include "service/InstrumentSetup.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vela::service {

/// @brief What is logged.
enum class LogWhat { Battery, Gloss };

/// Interval of the first logging step after logging starts.
inline constexpr int kLogStartIntervalMs = 100;
/// Longest interval the edit may ask for (a day).
inline constexpr int kLogMaxIntervalSeconds = 86400;

/// @brief The timer of the next step, and what the interval edit then shows.
struct IntervalStep {
    int timerMs = kLogStartIntervalMs;
    QString editText;
    /// The edit did not hold a whole number of seconds from 0 up (or held more than a day):
    /// 1 s (at most a day) was used instead; the caller says so.
    bool invalid = false;
};

/// The interval rule: the whole seconds in the edit (1 when the text is not a whole number
/// from 0 up) x 1000 becomes the timer's interval when that is at least 1000 ms; the edit
/// shows the interval then in force / 1000. "0" leaves the current interval.
[[nodiscard]] IntervalStep nextInterval(const QString& editText, int currentMs);

/// @brief One logging step: whether it ran (it is dropped while the window is busy), whether a
/// value was logged, and otherwise why not (English, for the status line).
struct LogStep {
    bool ran = true;
    bool logged = false;
    double value = 0.0;
    QString skipped;
    Outcome outcome;        ///< the command's messages (shown while coms errors are on)
    LiveReading reading;    ///< what a gloss step read (for the window's fields)
};

/// Reads the battery voltage or takes a gloss reading (Read key, released) and returns the
/// value to log: battery voltages above 0 and gloss readings that were read.
[[nodiscard]] LogStep runLogStep(InstrumentSetup& setup, LogWhat what);

// ---- EEPROM dump ----------------------------------------------------------------------------

inline constexpr int kEepromDumpWords = 1048;   ///< addresses 0, 2, ... 2094
inline const QString kEepromDumpFile = QStringLiteral("Eepromdump.ini");
inline const QString kEepromDumpSection = QStringLiteral("Eeprom Dump");

/// @brief What a dump read and whether it was written.
struct EepromDumpResult {
    bool ran = true;              ///< false: the window was busy
    QList<quint16> words;         ///< the words read, address / 2 each, up to a failure
    int failed = 0;               ///< words not read (from the first failure on)
    bool written = false;
    QString path;                 ///< the file written (or that would have been)
    QString error;                ///< English: why nothing was written
};

/// Reads the 1048 EEPROM words ("RE" address, then pauseMs keeping the interface alive) and
/// writes them to path (bare name: the per-user folder) as the section "Eeprom Dump", one key
/// "loc ADDRESS= VALUE" with an empty value each, replacing an earlier dump's section and
/// keeping the rest of the file. A read that gets no reply is tried once more; a dump stops at
/// the first word that still cannot be read and writes
/// nothing: a backup holding made-up values would be restored as if it were true. The
/// window's busy flag is checked, not held, so logging steps run between the reads.
[[nodiscard]] EepromDumpResult dumpEeprom(InstrumentSetup& setup, int pauseMs,
                                          const QString& path = kEepromDumpFile);

/// The file's bytes with the dump's section replaced by these words (existing: the file as
/// it is, or empty).
[[nodiscard]] QByteArray eepromDumpText(const QByteArray& existing, const QList<quint16>& words);

} // namespace vela::service
