#pragma once
// What the instrument's firmware understands, written down from the instrument's side: the
// mnemonics it answers, the key and angle codes it uses, and where it keeps things in its
// EEPROM. The program's link keeps its own table; the two are never shared, so a wrong value on
// either side shows up as a failing exchange instead of passing silently.

namespace vela::sim {

/// @brief Mnemonics the firmware answers. Case matters: "TT" and "tt" are different commands.
namespace cmd {
// memory access
inline constexpr const char* kReadEeprom = "RE";
inline constexpr const char* kLoadAddress = "LE";
inline constexpr const char* kWriteEeprom = "WE";
inline constexpr const char* kUpdateChecksum = "UC";
inline constexpr const char* kLockBusy = "LB";
// identity and housekeeping
inline constexpr const char* kVersion = "VV";
inline constexpr const char* kCloseStats = "CS";
inline constexpr const char* kDeleteAll = "DA";
inline constexpr const char* kPrintResults = "PR";
inline constexpr const char* kOff = "OF";
inline constexpr const char* kSoakTest = "ST";
inline constexpr const char* kResetSettings = "RS";
inline constexpr const char* kStayOn = "SO";
// settings held in the slot headers and system data
inline constexpr const char* kHighLimit = "HL";
inline constexpr const char* kLowLimit = "LL";
inline constexpr const char* kMaxDifference = "MD";
inline constexpr const char* kOnTime = "OT";
inline constexpr const char* kMinSupply = "MS";
inline constexpr const char* kTarget1 = "TT";
inline constexpr const char* kTarget1High = "tt";
inline constexpr const char* kTarget2 = "TS";
inline constexpr const char* kTarget2High = "ts";
inline constexpr const char* kTarget85 = "TE";
inline constexpr const char* kTarget85High = "te";
inline constexpr const char* kCorrection20 = "C0";
inline constexpr const char* kCorrection2 = "C1";
inline constexpr const char* kAutoCal = "CT";
inline constexpr const char* kBulbSettling = "BS";
inline constexpr const char* kLanguage = "LS";
inline constexpr const char* kGlossChange = "GC";
inline constexpr const char* kGain = "GA";
inline constexpr const char* kNonStats = "NM";
// optics and live readings
inline constexpr const char* kDivideRange = "DR";
inline constexpr const char* kAngleSetup = "AS";
inline constexpr const char* kPotLevel = "PL";
inline constexpr const char* kReadLevel = "RL";
inline constexpr const char* kLampOutput = "LO";
inline constexpr const char* kLiveGloss = "LG";
inline constexpr const char* kAngleCode = "AG";
inline constexpr const char* kStoredCount = "NS";
inline constexpr const char* kBattery = "BV";
inline constexpr const char* kKeyPress = "KP";
inline constexpr const char* kMeasureScreen = "ML";
} // namespace cmd

/// @brief Bits of the "KP" value: which keys are held down (0 = all released).
namespace key {
inline constexpr int kRead = 0x1;
inline constexpr int kAngle = 0x2;
inline constexpr int kUp = 0x4;
inline constexpr int kDown = 0x8;
} // namespace key

/// @brief Angle codes the firmware reports in "AG" and keeps in system data word 0.
namespace angle {
inline constexpr int k20 = 0;
inline constexpr int k45 = 1;
inline constexpr int k45_0 = 2;
inline constexpr int k60 = 3;
inline constexpr int k85 = 5;
inline constexpr int kAll = 6;
} // namespace angle

/// @brief EEPROM byte addresses (16-bit words at even addresses, low byte first).
namespace mem {
inline constexpr int kSlotSamples[3] = {0x0014, 0x036C, 0x06C4};  ///< after the memory base
inline constexpr int kSlotHeaders[3] = {0x0334, 0x068C, 0x09E4};  ///< after the memory base
inline constexpr int kSlotMaxSamples = 200;
inline constexpr int kMirrorCorrection2 = 0x07E6;
inline constexpr int kMirrorCorrection20 = 0x07E8;
inline constexpr int kSoakCount = 0x07EE;
inline constexpr int kConfigWord = 0x07F8;
inline constexpr int kSerialDigits = 0x07FA;
inline constexpr int kSerialMonthSuffix = 0x07FC;
inline constexpr int kSerialPrefixYear = 0x07FE;
inline constexpr int kCalDateText = 0x0810;
inline constexpr int kCalDateWords = 5;
inline constexpr int kBaseDual = 0x0000;
inline constexpr int kBaseOther = 0x1000;
} // namespace mem

/// @brief Configuration word bits; the firmware reads them active low.
namespace config {
inline constexpr unsigned kTriple = 1u << 10;     ///< clear on a triple; also picks the memory base
inline constexpr unsigned kCorrection = 1u << 11; ///< clear when mirror correction is not enabled
} // namespace config

/// @brief Option bits in the low byte of system data word 3.
namespace option {
inline constexpr unsigned kOpacity = 1u << 1;
inline constexpr unsigned kNonStats = 1u << 4;
} // namespace option

} // namespace vela::sim
