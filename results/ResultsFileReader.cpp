/*
 * Parses results files from raw bytes into fixed-layout images. The first 32-bit word selects a
 * gloss or opacity layout; any other value is read as a legacy record and converted to gloss.
 * Gloss and opacity bytes are copied over a value-initialised image and accepted only when the
 * count fields were read, lie within capacity, and every promised entry's comment is present. A
 * file shorter than the full image is flagged incomplete. readResultsFile and readOpacityFile read
 * only a file's head through readHead and then apply the same rules. Output images are assigned
 * only on success, and the describe functions turn a ReadOutcome into English text.
 */
#include "results/ResultsFileReader.h"

#include "results/ResultsPaths.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace vela::results {
namespace {

struct LegacyAngle {
    float code;
    const char16_t* angle;
    const char16_t* instrument;
};

// This maps a legacy file's float angle code to the angle and instrument texts used in converted
// records. Two codes can share the same texts.
const std::array<LegacyAngle, 8> kLegacyAngles = {{
    {20.0f, u"20 \u00B0", u"Vela-Gloss"},
    {40.0f, u"60 \u00B0", u"Vela-Haze"},
    {45.0f, u"45 \u00B0", u"Vela-Gloss"},
    {46.0f, u"45/0 \u00B0", u"Vela-Shade"},
    {47.0f, u"45/0 \u00B0", u"Vela-Shade"},
    {60.0f, u"60 \u00B0", u"Vela-Gloss"},
    {75.0f, u"75 \u00B0", u"Vela-Gloss"},
    {85.0f, u"85 \u00B0", u"Vela-Gloss"},
}};

const LegacyAngle* findLegacyAngle(float code)
{
    // The code is compared for exact equality, so a code that differs by any fraction is unknown.
    for (const LegacyAngle& a : kLegacyAngles)
        if (a.code == code)
            return &a;
    return nullptr;
}

std::int32_t kindOf(const QByteArray& bytes)
{
    std::int32_t kind = 0;
    // Callers check that at least four bytes exist before calling this.
    std::memcpy(&kind, bytes.constData(), sizeof kind);
    return kind;
}

// The bytes present over a new image: a short file leaves the rest as a new record has it.
template <typename T>
T imageOf(const QByteArray& bytes)
{
    // Bytes past the end of a short file keep this value-initialised state.
    T image{};
    std::memcpy(static_cast<void*>(&image), bytes.constData(),
                size_t(std::min<qsizetype>(bytes.size(), sizeof(T))));
    return image;
}

constexpr qsizetype kRecordStart = sizeof(std::int32_t);  // after the kind word

// File offset where a record field ends.
constexpr qsizetype fieldEnd(std::size_t offset, std::size_t size)
{
    return kRecordStart + qsizetype(offset + size);
}

// Where the count's last entry ends in the file: its comment is the last field that each
// sample or reading owns. No entries need nothing.
constexpr qsizetype entriesEnd(std::size_t commentsOffset, std::int32_t count)
{
    // The end is where the last entry's comment ends: comments offset plus count times
    // kCommentSize. With a count of 0 the result is 0, which loses to countsEnd in the max.
    return count > 0 ? fieldEnd(commentsOffset, std::size_t(kCommentSize) * std::size_t(count)) : 0;
}

// Where the last count field ends: a file shorter than that cannot say what it promises.
qsizetype countsEnd(const ResultsRecord&)
{
    return fieldEnd(offsetof(ResultsRecord, sampleCount), sizeof(std::int32_t));
}
qsizetype countsEnd(const OpacityRecord&)
{
    return fieldEnd(offsetof(OpacityRecord, whiteCount), sizeof(std::int32_t));
}

// Where everything that sound counts promise ends.
qsizetype promisedEnd(const ResultsRecord& r)
{
    // For example, sampleCount 3 requires the file to reach past the third comment; sampleCount 0
    // requires only the count field.
    return std::max(countsEnd(r), entriesEnd(offsetof(ResultsRecord, comments), r.sampleCount));
}
qsizetype promisedEnd(const OpacityRecord& r)
{
    // The larger of the two comment blocks' ends decides, together with the end of the counts.
    return std::max({countsEnd(r), entriesEnd(offsetof(OpacityRecord, blackComments), r.blackCount),
                     entriesEnd(offsetof(OpacityRecord, whiteComments), r.whiteCount)});
}

// A whole file, or a short one that still holds every sample or reading its counts promise
// (older files end without the trailer); anything shorter is refused.
template <typename Image>
ReadStatus takeImage(const QByteArray& bytes, ReadStatus kind, Image& image, bool& incomplete)
{
    image = imageOf<Image>(bytes);
    // This check comes first. Without it, a count field beyond the file's end would read as the
    // zero default and pass the checks below.
    if (bytes.size() < countsEnd(image.record))
        return ReadStatus::TooShort;
    if (!hasValidCounts(image.record))
        return ReadStatus::BadCount;
    // This runs after the count check, so an absurd count cannot push the promised end out of
    // range.
    if (bytes.size() < promisedEnd(image.record))
        return ReadStatus::TooShort;
    // An incomplete read is still accepted; only the flag records it.
    incomplete = bytes.size() < qsizetype(sizeof(Image));
    return kind;
}

ReadOutcome parseOpacity(const QByteArray& bytes, const QString& path, ResultsFileImage& gloss,
                         OpacityFileImage& opacity)
{
    ReadOutcome outcome{ReadStatus::Opacity, path};
    OpacityFileImage image;
    outcome.status = takeImage(bytes, ReadStatus::Opacity, image, outcome.incomplete);
    if (!outcome.ok())
        return outcome;
    opacity = image;
    // The gloss image takes the file's first bytes over an empty record, so its kind word
    // tells the caller that an opacity file was loaded, and nothing of the previous gloss
    // record stays mixed in.
    ResultsFileImage head;
    // The zeroing matters because a short file fills only part of the gloss image.
    std::memset(static_cast<void*>(&head), 0, sizeof head);
    std::memcpy(static_cast<void*>(&head), bytes.constData(),
                size_t(std::min<qsizetype>(bytes.size(), sizeof head)));
    gloss = head;
    return outcome;
}

} // namespace

bool hasValidCounts(const ResultsRecord& record)
{
    return record.sampleCount >= 0 && record.sampleCount <= kMaxSamples;
}

bool hasValidCounts(const OpacityRecord& record)
{
    return record.blackCount >= 0 && record.blackCount <= kMaxReadings &&
           record.whiteCount >= 0 && record.whiteCount <= kMaxReadings;
}

bool isKnownLegacyCode(float code)
{
    return findLegacyAngle(code) != nullptr;
}

ReadStatus convertLegacy(const LegacyResultsRecord& legacy, const QDate& modified,
                         const QString& baseName, ResultsFileImage& gloss)
{
    const LegacyAngle* angle = findLegacyAngle(legacy.angleCode);
    if (!angle)
        return ReadStatus::UnknownLegacyCode;
    // The legacy number runs one past the last sample. For example, 5.0 gives n 4.
    const float n = std::trunc(legacy.sampleNumber - 1.0f);
    // The check is written negated so that a NaN, for which both comparisons fail, is refused too.
    if (!(n >= 0.0f && n <= float(kMaxSamples)))
        return ReadStatus::BadCount;

    ResultsFileImage image;
    image.kind = kGlossKind;
    ResultsRecord& r = image.record;
    r.instrumentCode = std::int32_t(legacy.angleCode);
    r.setSheet(QStringLiteral("Default Analysis Sheet"));
    r.setAngle(QString::fromUtf16(angle->angle));
    r.setInstrument(QString::fromUtf16(angle->instrument));
    // The date is day first and comes from the file's last-modified date, because the record
    // carries only the time of day.
    r.setDate(QStringLiteral("%1/%2/%3 %4:%5:%6")
                  .arg(modified.day()).arg(modified.month()).arg(modified.year())
                  .arg(legacy.hour).arg(legacy.minute).arg(legacy.second));
    std::memcpy(r.notes, legacy.notes, sizeof r.notes);
    r.sampleCount = std::int32_t(n);
    // The legacy count runs one past the last sample; that entry is copied too but is not
    // significant.
    const int copied = std::min(r.sampleCount + 1, kMaxSamples);
    std::copy_n(legacy.values, copied, r.values);
    std::copy_n(legacy.tags, copied, r.tags);
    // Converted files get these three trailer extras and the legacy base name, since the legacy
    // layout has no trailer.
    image.trailer.setExtra(0, 100.0f, true);
    image.trailer.setExtra(1, 100.0f, true);
    image.trailer.setExtra(2, 0.0f, true);
    image.trailer.setBase(baseName);
    gloss = image;
    return ReadStatus::Legacy;
}

ReadOutcome parseResultsBytes(const QByteArray& bytes, const QString& path, const QDate& modified,
                              ResultsFileImage& gloss, OpacityFileImage& opacity)
{
    // The kind word needs four bytes.
    if (bytes.size() < qsizetype(sizeof(std::int32_t)))
        return {ReadStatus::TooShort, path};
    const std::int32_t kind = kindOf(bytes);
    if (kind == kOpacityKind)
        return parseOpacity(bytes, path, gloss, opacity);
    if (kind == kGlossKind) {
        ReadOutcome outcome{ReadStatus::Gloss, path};
        ResultsFileImage image;
        outcome.status = takeImage(bytes, ReadStatus::Gloss, image, outcome.incomplete);
        if (outcome.ok())
            gloss = image;
        return outcome;
    }
    // A legacy record has no counts to shorten it, so it must be whole.
    if (bytes.size() < qsizetype(sizeof(LegacyResultsRecord)))
        return {ReadStatus::TooShort, path};
    const auto legacy = imageOf<LegacyResultsRecord>(bytes);
    const ReadStatus status = convertLegacy(legacy, modified, resBaseName(path), gloss);
    // On success the outcome carries the converted "_CN" path instead of the path that was read.
    return {status, status == ReadStatus::Legacy ? convertedLegacyPath(path) : path};
}

namespace {

// Reads at most maxBytes from the start of the file. It fails for a missing path or a folder, when
// the file cannot be opened, or on a read error.
bool readHead(const QString& path, qint64 maxBytes, QByteArray* bytes, QDate* modified)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.read(maxBytes);
    // The date is filled only when asked for; readOpacityFile passes null.
    if (modified)
        *modified = info.lastModified().date();
    return file.error() == QFileDevice::NoError;
}

} // namespace

ReadOutcome readResultsFile(const QString& path, ResultsFileImage& gloss,
                            OpacityFileImage& opacity)
{
    QByteArray bytes;
    QDate modified;
    // Only as many bytes as a gloss image holds are read.
    if (!readHead(path, sizeof(ResultsFileImage), &bytes, &modified))
        return {ReadStatus::OpenFailed, path};
    return parseResultsBytes(bytes, path, modified, gloss, opacity);
}

ReadOutcome readOpacityFile(const QString& path, OpacityFileImage& opacity)
{
    QByteArray bytes;
    if (!readHead(path, sizeof(OpacityFileImage), &bytes, nullptr))
        return {ReadStatus::OpenFailed, path};
    // The kind word is not checked here, so a gloss file's bytes are read as an opacity layout.
    ReadOutcome outcome{ReadStatus::Opacity, path};
    OpacityFileImage image;
    outcome.status = takeImage(bytes, ReadStatus::Opacity, image, outcome.incomplete);
    if (outcome.ok())
        opacity = image;
    return outcome;
}

} // namespace vela::results

namespace vela::results {

// The statuses that mean success fall to the default case and give an empty text.
QString describeReadFailure(const ReadOutcome& outcome)
{
    switch (outcome.status) {
    case ReadStatus::OpenFailed:
        return QStringLiteral("cannot open %1").arg(outcome.path);
    case ReadStatus::TooShort:
        return QStringLiteral("%1 is shorter than a results file of its kind and ends before the "
                              "samples its counts promise")
            .arg(outcome.path);
    case ReadStatus::BadCount:
        return QStringLiteral("%1 holds a sample count outside the record's capacity")
            .arg(outcome.path);
    case ReadStatus::UnknownLegacyCode:
        return QStringLiteral("%1 is a legacy results file with an unknown angle code")
            .arg(outcome.path);
    default:
        return {};
    }
}

QString describeIncomplete(const ReadOutcome& outcome)
{
    // An empty text means either a failed read or a whole file.
    if (!outcome.ok() || !outcome.incomplete)
        return {};
    return QStringLiteral("%1 is incomplete: it holds every sample its counts promise, and what it "
                          "lacks was read as a new record has it")
        .arg(outcome.path);
}

} // namespace vela::results
