// Stream collector and parsers on the printouts vela-sim produces, and on damaged streams.
#include "TestSupport.h"
#include "connect/StreamCollector.h"
#include "connect/StreamParser.h"
#include "sim/TextStream.h"

namespace vela::connect {
namespace {

// Cuts away whatever comes before the identity that findIdentity locates, so each parser sees a
// stream beginning at its identity; a buffer with no identity (negative position) becomes an empty
// array.
QByteArray fromIdentity(const QByteArray& buffer)
{
    const qsizetype at = findIdentity(buffer);
    return at < 0 ? QByteArray() : buffer.mid(at);
}

// Each case renders the same three readings as a printout of one kind and angle, then parses it
// back, checking the slot type and instrument name chosen for that case and the figures taken from
// the readings.
TEST(StreamParserTest, GlossStreamsOfEveryKind)
{
    struct Case {
        sim::StreamKind kind;
        int angle;
        bool curveType;
        SlotType slot;
        const char* name;
    };
    const Case cases[] = {
        {sim::StreamKind::Gloss, 85, false, SlotType::Deg85, "Vela-Gloss"},
        {sim::StreamKind::Gloss, 20, false, SlotType::Deg20, "Vela-Gloss"},
        {sim::StreamKind::Gloss, 75, false, SlotType::Deg75, "Vela-Gloss"},
        {sim::StreamKind::Curve, 60, true, SlotType::Curve, "Vela-Curve"},
        {sim::StreamKind::Gloss, 60, false, SlotType::Deg60, "Vela-Gloss"},
        {sim::StreamKind::Shade, 0, false, SlotType::Deg45_0, "Vela-Shade"},
    };
    // Worked figures: the mean is (12.5 + 88.0 + 101.5) / 3 = 67.33, within 0.05 of 67.3, and the
    // extremes are 12.5 and 101.5.
    const std::vector<float> values = {12.5f, 88.0f, 101.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray s = fromIdentity(sim::glossStreamText(c.kind, c.angle, values));
        EXPECT_TRUE(isGlossStream(s));
        const GlossStream g = parseGlossStream(s, c.curveType);
        // The parser's error text is reported and the remaining checks are skipped for this case,
        // so one failure gives one message instead of a chain of field mismatches.
        if (!g.ok) {
            ADD_FAILURE() << "not parsed: " << g.error.toStdString();
            continue;
        }
        EXPECT_EQ(g.slotType, c.slot);
        EXPECT_EQ(g.record.instrument(), QLatin1String(c.name));
        EXPECT_EQ(g.record.sampleCount, 3);
        EXPECT_FLOAT_EQ(g.record.values[0], 12.5f);
        EXPECT_FLOAT_EQ(g.record.values[2], 101.5f);
        EXPECT_FLOAT_EQ(g.record.maxGloss, 101.5f);
        EXPECT_FLOAT_EQ(g.record.minGloss, 12.5f);
        EXPECT_NEAR(g.record.meanGloss, 67.3f, 0.05f);
        EXPECT_EQ(g.record.stdDev, 0.0f);
    }
}

TEST(StreamParserTest, DamagedGlossStreamsAreRejected)
{
    // Two readings make a stream whose damaged copies must each be refused: the value keyword
    // broken, every carriage return blanked, four bytes at offset 46 overwritten two ways, and
    // cuts after 40 bytes, after 101 bytes and just before the second reading.
    const QByteArray good = fromIdentity(sim::glossStreamText(sim::StreamKind::Gloss, 60, {50.0f, 51.0f}));
    QByteArray noValue = good;
    noValue.replace("VALUE", "VAL-E");
    QByteArray noCr = good;
    noCr.replace('\r', ' ');
    QByteArray claims = good;
    claims.replace(46, 4, "5000");
    QByteArray claimsMore = good;
    claimsMore.replace(46, 4, "3   ");
    const QByteArray cases[] = {good.left(40), good.left(101), noValue, noCr, claims, claimsMore,
                                good.left(good.indexOf("51.0"))};
    for (const QByteArray& c : cases) {
        SCOPED_TRACE(c.toStdString());
        EXPECT_FALSE(parseGlossStream(c, false).ok);
    }
    // The undamaged stream still parses, so each refusal above comes from its own change.
    EXPECT_TRUE(parseGlossStream(good, false).ok);
}

TEST(StreamParserTest, OpacityBatches)
{
    const QByteArray s = fromIdentity(sim::opacityStreamText(sim::demoOpacityBatches()));
    ASSERT_TRUE(isOpacityStream(s));
    const OpacityStream o = parseOpacityStream(s);
    ASSERT_TRUE(o.ok);
    EXPECT_TRUE(o.error.isEmpty());
    EXPECT_EQ(o.batchCount, 2);
    ASSERT_EQ(o.batches.size(), 2u);
    EXPECT_FLOAT_EQ(o.batches[0].result1, 88.5f);
    EXPECT_FLOAT_EQ(o.batches[0].result3, 3.5f);
    EXPECT_EQ(o.batches[0].black, (std::vector<float>{4.12f, 4.18f, 4.05f}));
    EXPECT_EQ(o.batches[1].white, (std::vector<float>{47.1f, 47.4f}));
    // More readings than a batch holds: the first 50 are kept.
    sim::OpacityBatchText big{1, 2, 3, std::vector<float>(70, 5.0f), {6.0f}};
    // Seventy black readings and a single white one; only how many black readings are kept is
    // checked, not which values.
    const OpacityStream b = parseOpacityStream(fromIdentity(sim::opacityStreamText({big})));
    ASSERT_EQ(b.batches.size(), 1u);
    EXPECT_EQ(b.batches[0].black.size(), 50u);
    // A stream claiming more batches than it holds keeps only the complete ones.
    QByteArray claims = s;
    // The batch count is raised from 2 to 5000; parsing still yields the two complete batches and
    // reports the shortfall in error.
    claims.replace("TAKEN,2", "TAKEN,5000");
    const OpacityStream c = parseOpacityStream(claims);
    EXPECT_EQ(c.batches.size(), 2u);
    EXPECT_FALSE(c.error.isEmpty());
    // Cut inside the second batch: only the first is complete.
    const OpacityStream cut = parseOpacityStream(s.left(s.lastIndexOf("White")));
    EXPECT_EQ(cut.batches.size(), 1u);
    // Text with no batch count after the identity is refused outright.
    EXPECT_FALSE(parseOpacityStream("VELA-PAC no count TEST").ok);
}

// Bytes are fed one at a time and each call returns the collector's event for that byte; a mark is
// recognised only when a byte precedes it, so a stream whose identity sits at offset 0 ends
// without ever starting.
TEST(StreamCollectorTest, MarksNeedALookBackByte)
{
    StreamCollector c;
    c.reset();
    std::vector<StreamCollector::Event> events;
    for (const char b : QByteArray("VELA-GLOSS ... TEST\r"))
        events.push_back(c.append(b));
    // The identity at the very first byte is never seen.
    EXPECT_FALSE(c.started());
    EXPECT_EQ(events.back(), StreamCollector::Event::EndedBeforeStart);
    c.reset();
    StreamCollector::Event last = StreamCollector::Event::None;
    // With "\r\n" ahead of the identity the start is recognised, and the end is reported only once
    // the carriage return after "TEST" arrives.
    for (const char b : QByteArray("\r\nVELA-GLOSS TEST"))
        last = c.append(b);
    EXPECT_TRUE(c.started());
    EXPECT_EQ(last, StreamCollector::Event::None);  // "TEST" is the last byte: not yet
    EXPECT_EQ(c.append('\r'), StreamCollector::Event::Ended);
}

// Seventy thousand bytes cycling through 20 letters arrive before any start: the collector drops
// old bytes instead of overflowing, keeping length at or under kStreamCapacity and counting what
// it dropped.
TEST(StreamCollectorTest, NoiseNeverFillsTheBufferForGood)
{
    StreamCollector c;
    c.reset();
    for (int i = 0; i < 70000; ++i)
        EXPECT_NE(c.append(char('a' + i % 20)), StreamCollector::Event::Overflow);
    EXPECT_LE(c.length(), kStreamCapacity);
    EXPECT_GT(c.discarded(), 0);
    for (const char b : QByteArray("\r\nVELA-GLOSS"))
        c.append(b);
    EXPECT_TRUE(c.started());
    // A started stream that outgrows the buffer is reported once.
    int overflows = 0;
    // After the start nothing is dropped: 70000 more bytes fill the buffer to exactly
    // kStreamCapacity, and Overflow is returned for a single byte only.
    for (int i = 0; i < 70000; ++i)
        overflows += c.append('x') == StreamCollector::Event::Overflow ? 1 : 0;
    EXPECT_EQ(overflows, 1);
    EXPECT_EQ(c.length(), kStreamCapacity);
}

} // namespace
} // namespace vela::connect
