// The link's command set against the instrument's documented protocol, written out here by hand.
// vela-sim keeps a table of its own, so the end-to-end tests cannot catch a constant that is
// wrong on both sides; these known answers can.
#include "link/CommandSet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vela::link {
namespace {

// The hand-written table gives the mnemonics exactly as they go on the wire; case matters, so "TT"
// and "tt" are two different commands.
TEST(CommandSet, MnemonicsAreTheInstrumentsOwn)
{
    const struct {
        const char* constant;
        const char* onTheWire;
    } cases[] = {
        {cmd::kReadEeprom, "RE"},    {cmd::kLoadAddress, "LE"},   {cmd::kWriteEeprom, "WE"},
        {cmd::kUpdateChecksum, "UC"}, {cmd::kVersion, "VV"},      {cmd::kLockBusy, "LB"},
        {cmd::kCloseStats, "CS"},    {cmd::kDeleteAll, "DA"},     {cmd::kPrintResults, "PR"},
        {cmd::kOff, "OF"},           {cmd::kReadLevel, "RL"},     {cmd::kDivideRange, "DR"},
        {cmd::kHighLimit, "HL"},     {cmd::kLowLimit, "LL"},      {cmd::kMaxDifference, "MD"},
        {cmd::kOnTime, "OT"},        {cmd::kMinSupply, "MS"},     {cmd::kTarget1, "TT"},
        {cmd::kTarget1High, "tt"},   {cmd::kTarget2, "TS"},       {cmd::kTarget2High, "ts"},
        {cmd::kTarget85, "TE"},      {cmd::kTarget85High, "te"},  {cmd::kCorrection20, "C0"},
        {cmd::kCorrection2, "C1"},   {cmd::kAutoCal, "CT"},       {cmd::kBulbSettling, "BS"},
        {cmd::kLanguage, "LS"},      {cmd::kGlossChange, "GC"},   {cmd::kSoakTest, "ST"},
        {cmd::kResetSettings, "RS"}, {cmd::kStayOn, "SO"},        {cmd::kGain, "GA"},
        {cmd::kNonStats, "NM"},      {cmd::kAngleSetup, "AS"},    {cmd::kPotLevel, "PL"},
        {cmd::kLampOutput, "LO"},    {cmd::kLiveGloss, "LG"},     {cmd::kAngleCode, "AG"},
        {cmd::kStoredCount, "NS"},   {cmd::kBattery, "BV"},       {cmd::kKeyPress, "KP"},
        {cmd::kMeasureScreen, "ML"},
    };
    // Building a set from kAll drops repeats, so a smaller set means some mnemonic is listed
    // twice.
    std::set<std::string> listed(cmd::kAll.begin(), cmd::kAll.end());
    EXPECT_EQ(listed.size(), cmd::kAll.size()) << "a mnemonic appears twice in the list";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onTheWire);
        EXPECT_STREQ(c.constant, c.onTheWire);
        // Together with the size check at the end and the repeat check above, this makes kAll hold
        // exactly the table's mnemonics, no more and no fewer.
        EXPECT_EQ(listed.count(c.onTheWire), 1u) << "missing from the list of every mnemonic";
    }
    EXPECT_EQ(std::size(cases), cmd::kAll.size());
}

// The slot addresses are consistent with one another: 200 samples of 4 bytes fill 800 bytes, so
// slot 0's header sits at 20 + 800 = 820, and its 56 bytes (28 words) end at 876, where slot 1's
// samples start. Each slot thus takes 856 bytes.
TEST(CommandSet, MemoryMapAddresses)
{
    const struct {
        int constant;
        int address;
        const char* what;
    } cases[] = {
        {mem::kSystemData, 0, "system data"},
        {mem::kSlotSamples[0], 20, "slot 0 samples"},
        {mem::kSlotSamples[1], 876, "slot 1 samples"},
        {mem::kSlotSamples[2], 1732, "slot 2 samples"},
        {mem::kSlotHeaders[0], 820, "slot 0 header"},
        {mem::kSlotHeaders[1], 1676, "slot 1 header"},
        {mem::kSlotHeaders[2], 2532, "slot 2 header"},
        {mem::kSlotHeaderWords, 28, "header words"},
        {mem::kSlotHeaderBytes, 56, "header bytes"},
        {mem::kSlotMaxSamples, 200, "samples per slot"},
        {mem::kMirrorCorrection2, 2022, "second angle mirror correction"},
        {mem::kMirrorCorrection20, 2024, "20 degree mirror correction"},
        {mem::kSoakCount, 2030, "soak count"},
        {mem::kConfigWord, 2040, "configuration word"},
        {mem::kSerialDigits, 2042, "serial digits"},
        {mem::kSerialMonthSuffix, 2044, "serial month and suffix"},
        {mem::kSerialPrefixYear, 2046, "serial prefix and year"},
        {mem::kCalDateText, 2064, "calibration date text"},
        {mem::kCalDateWords, 5, "calibration date words"},
        {mem::kBaseDual, 0, "memory base, bit 10 set"},
        {mem::kBaseOther, 4096, "memory base, bit 10 clear"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.constant, c.address);
    }
}

// Keys and configuration flags are single bits, so they can be combined; the angle codes leave out
// 4.
TEST(CommandSet, CodesAndBits)
{
    const struct {
        long long constant;
        long long expected;
        const char* what;
    } cases[] = {
        {kLockBusyValue, 42405, "memory-busy guard value"},
        {key::kReleased, 0, "keys released"},
        {key::kRead, 1, "Read key"},
        {key::kAngle, 2, "Angle key"},
        {key::kUp, 4, "Up key"},
        {key::kDown, 8, "Down key"},
        {angle::k20, 0, "20 degrees"},
        {angle::k45, 1, "45 degrees"},
        {angle::k45_0, 2, "45/0 degrees"},
        {angle::k60, 3, "60 degrees"},
        {angle::k85, 5, "85 degrees"},
        {angle::kAll, 6, "all angles"},
        {config::kSingle60, 1 << 2, "single 60 bit"},
        {config::kSingle20, 1 << 3, "single 20 bit"},
        {config::kSingle45, 1 << 6, "single 45 bit"},
        {config::kSingle45_0, 1 << 7, "single 45/0 bit"},
        {config::kTriple, 1 << 10, "triple and memory base bit"},
        {timebase::kDefault * 2, 8000, "default reply wait"},
        {timebase::kProbe * 2, 1200, "presence probe wait"},
        {timebase::kMemoryBusy * 2, 400, "memory-busy guard wait"},
        {timebase::kCloseStats * 2, 12000, "close-stats wait"},
        {timebase::kAfterUpload * 2, 6000, "read wait after the first upload"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.constant, c.expected);
    }
}

} // namespace
} // namespace vela::link
