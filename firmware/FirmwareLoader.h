#pragma once
// The boot-loader sequences: erase, checksum, execute and the programming run. They speak the
// loader's byte protocol over the instrument link's raw byte operations and hold the line
// while they run, so no command transaction lands in the middle of one.
#include "firmware/LoaderHost.h"
#include "link/InstrumentLink.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

namespace vela::firmware {

/// @brief Pauses and tries of the sequences; tests shorten them with scaled().
struct LoaderTimings {
    int wakePauseMs = 250;      ///< after each wake string
    int replyTries = 50;        ///< tries of a wait for one reply byte
    int replyTryMs = 10;        ///< pause of each try
    int eraseDoneTryMs = 100;   ///< pause of each try while the erase runs
    int queueChecks = 20;       ///< checks for the two checksum bytes of the checksum sequence
    int queuePauseMs = 100;
    int programChecks = 50;     ///< checks for the checksum after the record stream
    int programPauseMs = 100;
    /// Every pause times factor (at least 1 ms where it was not 0).
    [[nodiscard]] LoaderTimings scaled(double factor) const;
};

/// @brief How a programming run ended.
enum class ProgramResult {
    Programmed,   ///< the loader answered the stream with its checksum
    EraseFailed,  ///< ErrorText() says why
    WriteFailed,  ///< the stream could not be written whole
    NoChecksum,   ///< fewer than two bytes came back
};

/// @brief Runs the boot-loader sequences on one instrument link.
class FirmwareLoader {
public:
    explicit FirmwareLoader(link::InstrumentLink& link);

    [[nodiscard]] LoaderTimings& Timings() { return m_timings; }
    /// Reason of the last failure of a sequence (English).
    [[nodiscard]] const QString& ErrorText() const { return m_errorText; }
    /// The last checksum received.
    [[nodiscard]] quint16 Checksum() const { return m_checksum; }
    /// A sequence runs now (a second one is refused).
    [[nodiscard]] bool Running() const { return m_running; }

    /// Wakes the loader and erases the program memory; the user interface stays alive.
    bool Erase();
    /// Wakes the loader and reads the checksum of what it holds.
    bool ReadChecksum();
    /// Wakes the loader and starts the firmware; no reply is read.
    bool Execute();
    /// Erases, sends the record stream and waits for the loader's checksum.
    ProgramResult Program(const QByteArray& stream, LoaderHost& host);

    /// The status a programming run ends with (English).
    [[nodiscard]] QString ResultText(ProgramResult result) const;
    /// "0x%X" of a checksum.
    [[nodiscard]] static QString ChecksumText(quint16 checksum);

private:
    class Session;
    bool writeBytes(const QByteArray& bytes);
    bool wake(char third);
    bool command(quint8 byte, quint8 reply, int tryMs, bool keepAlive);
    bool awaitByte(quint8 expected, int tryMs, bool keepAlive);
    bool eraseSequence();
    bool checksumSequence();
    bool readChecksumBytes(int checks, int pauseMs, bool keepAlive);
    bool sendStream(const QByteArray& stream, LoaderHost& host, const QElapsedTimer& clock);
    bool awaitProgrammed(qint64 total, LoaderHost& host, const QElapsedTimer& clock);
    [[nodiscard]] qint64 carried(const QElapsedTimer& clock, qint64 total) const;
    void fail(const QString& text);

    link::InstrumentLink& m_link;
    LoaderTimings m_timings;
    QString m_errorText;
    quint16 m_checksum = 0;
    bool m_running = false;
};

} // namespace vela::firmware
