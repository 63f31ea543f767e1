#pragma once
// The firmware loader's own texts, in English: they are the keys of the translation service,
// so the window translates them when it shows them and velactl prints them as they are.
namespace vela::firmware::texts {

inline constexpr const char* kPleaseWait = "Please Wait";
inline constexpr const char* kErasedOk = "Erased OK";
inline constexpr const char* kReadChecksumOk = "Read Checksum OK";
inline constexpr const char* kFileLoadFailure = "File load failure";
inline constexpr const char* kErasing = "Erasing in progress";
inline constexpr const char* kProgramming = "Programming in progress";
inline constexpr const char* kWaitingForChecksum = "Waiting for checksum";
inline constexpr const char* kNotProgrammed = "Progammed error! Part not programmed";
inline constexpr const char* kProgrammed = "Progammed succesfully";

inline constexpr const char* kNoReply = "Communication process failure";
inline constexpr const char* kBaudRateChangeError = "Baud rate change error";
inline constexpr const char* kCommandError = "Command error";
inline constexpr const char* kEraseError = "Erase error";
inline constexpr const char* kFramingError = "Framing error";
inline constexpr const char* kParityError = "Parity error";
inline constexpr const char* kOverrunError = "Overrun error";
inline constexpr const char* kUnknownErrorFlag = "Unknown error flag";

/// Shown as it is, not translated, in a plain message box.
inline constexpr const char* kFileError = "Error opening Hex file, please check for file and try again.";
inline constexpr const char* kFileErrorCaption = "Program File Error";

} // namespace vela::firmware::texts
