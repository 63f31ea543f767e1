#pragma once
// The instrument's boot loader as vela-sim plays it: wake strings, the loader commands, erase,
// checksum and the binary record stream. A byte-at-a-time state machine without threads or
// line timing; the line engine feeds it, applies faults to its answers and times them.
#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

namespace vela::sim {

/// @brief What the loader holds in its program memory: address to byte, erased cells absent.
using ProgrammedImage = std::map<quint32, quint8>;

/// @brief The 16-bit checksum the loader answers over what it programmed: the sum of every
/// programmed byte weighted by its position in address order (1, 2, 3 ...), modulo 65536, so
/// that a byte in the wrong place changes it as well as a wrong byte.
[[nodiscard]] quint16 loaderChecksum(const ProgrammedImage& image);
/// @brief The programmed bytes from the lowest programmed address to the highest, cells in
/// between that were not programmed as 0xFF (erased); base receives the lowest address.
[[nodiscard]] QByteArray flatImage(const ProgrammedImage& image, quint32* base = nullptr);

/// Names of the loader's answers, as fault rules name them ("fault replace erase text=\x64").
namespace loaderstep {
inline constexpr const char* kZ = "Z";                     ///< echo of "Z"
inline constexpr const char* kParen = "(";                 ///< echo of "("
inline constexpr const char* kErase = "erase";             ///< echo of "0"
inline constexpr const char* kEraseDone = "erase-done";    ///< the late 0xC1
inline constexpr const char* kChecksum = "checksum";       ///< echo of 0x90
inline constexpr const char* kChecksumValue = "checksum-value";  ///< the two checksum bytes
inline constexpr const char* kStream = "stream";           ///< the answer to a record stream
inline constexpr const char* kRefused = "refused";         ///< an error flag of the loader's own
} // namespace loaderstep

/// @brief One answer of the loader: which step it is, its bytes, how long after the byte that
/// caused it has arrived.
struct LoaderReply {
    QByteArray step;
    QByteArray bytes;
    int delayMs = 0;
};

/// @brief One complete exchange with the loader.
struct LoaderEvent {
    QByteArray received;
    std::vector<LoaderReply> replies;   ///< in order; a fault on one ends the rest
    QString note;
    bool programmed = false;            ///< a record stream ended with its end-of-file record
};

/// @brief The boot loader's state machine.
class BootLoader {
public:
    enum class Mode {
        Firmware,  ///< the instrument's firmware runs; only a wake string reaches the loader
        Woken,     ///< reset into the loader; waits for the wake string that picks a task
        Command,   ///< takes loader commands
        Stream,    ///< receives a record stream
        Deaf,      ///< a stream went wrong: ignores everything until the next wake string
    };
    struct Settings {
        int eraseMs = 1500;   ///< from "0" to 0xC1
        int answerMs = 2;     ///< from a command's echo (or the stream's end) to its data
    };

    [[nodiscard]] Settings& settings() { return m_settings; }
    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] bool active() const { return m_mode != Mode::Firmware; }
    [[nodiscard]] bool streaming() const { return m_mode == Mode::Stream; }
    /// Bytes of the record stream taken so far (0 outside a stream).
    [[nodiscard]] qsizetype streamBytes() const { return m_stream.size(); }
    [[nodiscard]] const ProgrammedImage& image() const { return m_image; }
    /// Streams that ended with their end-of-file record.
    [[nodiscard]] int programmedCount() const { return m_programmed; }

    /// Takes one byte from the line; true when it completed an exchange (event filled).
    bool take(char byte, LoaderEvent& event);
    /// The line breaks after this many bytes of the stream now arriving: the rest is lost.
    void cutStreamAfter(qsizetype bytes) { m_cutAfter = bytes; }
    /// Ends a stream in progress as the line going away would (the loader waits for a wake).
    void abandonStream();

private:
    int trackWake(char byte);
    bool wake(int digit, LoaderEvent& event);
    bool command(quint8 byte, LoaderEvent& event);
    bool unlockedCommand(quint8 byte, LoaderEvent& event);
    bool takeStreamByte(char byte, LoaderEvent& event);
    bool recordDone(LoaderEvent& event);
    void program(const QByteArray& record);
    bool refuse(const QByteArray& received, LoaderEvent& event, const QString& note);
    bool endStream(LoaderEvent& event, const QString& note, Mode next);

    Settings m_settings;
    Mode m_mode = Mode::Firmware;
    int m_wakeRun = 0;        ///< characters of ".~~~~~~~~~~" matched so far
    int m_unlock = 0;         ///< 1 after "Z", 2 after "(": commands accepted
    QByteArray m_stream;      ///< the stream so far
    QByteArray m_record;      ///< the record being received
    qsizetype m_recordLength = 0;
    qsizetype m_cutAfter = -1;
    quint32 m_segmentBase = 0;
    ProgrammedImage m_image;
    int m_programmed = 0;
};

} // namespace vela::sim
