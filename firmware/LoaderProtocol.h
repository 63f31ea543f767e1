#pragma once
// The boot loader's byte protocol as the host speaks it: the wake strings, the single-byte
// loader commands and their answers, and the error flags the loader sends in place of an
// expected answer. None of it uses the command framing of the instrument's firmware.
#include <QByteArray>
#include <QString>

namespace vela::firmware {

namespace loader {
/// A wake string is '.', ten '~', then one ASCII digit.
inline constexpr char kWakeLead = 0x2E;
inline constexpr char kWakeFill = 0x7E;
inline constexpr int kWakeFillCount = 10;
inline constexpr char kWakeReset = '0';     ///< first two steps of every sequence
inline constexpr char kWakeCommands = '2';  ///< third step before erase and checksum
inline constexpr char kWakeStart = '4';     ///< third step of execute: start the firmware

inline constexpr quint8 kUnlock1 = 0x5A;    ///< "Z", echoed
inline constexpr quint8 kUnlock2 = 0x28;    ///< "(", echoed
inline constexpr quint8 kErase = 0x30;      ///< "0", echoed, then kEraseDone
inline constexpr quint8 kEraseDone = 0xC1;
inline constexpr quint8 kReadChecksum = 0x90;  ///< echoed, then two bytes, high byte first
} // namespace loader

/// @brief The 12-byte wake string ending in digit.
[[nodiscard]] QByteArray WakeString(char digit);

/// @brief The text of an error flag: a byte that arrived in place of the expected one.
[[nodiscard]] QString ErrorFlagText(quint8 flag);

} // namespace vela::firmware
