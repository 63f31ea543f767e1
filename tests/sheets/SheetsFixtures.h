#pragma once
// Results files for the analysis-sheet tests, and statistics computed here, independently of
// the workbook engine, to check what the template's formulas give.
#include "TestSupport.h"
#include "results/ResultsFileImage.h"
#include "results/ResultsFileWriter.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <cmath>
#include <cstring>
#include <vector>

namespace vela::test {

/// A gloss image with these samples (tags: indexes of tagged samples).
inline results::ResultsFileImage glossImage(const std::vector<float>& values, const QList<int>& tagged = {},
                                            const QString& angle = QStringLiteral("60 \u00B0"))
{
    results::ResultsFileImage image = results::defaultResultsImage(QDateTime(QDate(2026, 12, 9), QTime(10, 11, 12)));
    image.record.setAngle(angle);
    image.record.setInstrument(QStringLiteral("VL:G00000000123"));
    image.record.sampleCount = int(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        image.record.values[i] = values[i];
    for (int t : tagged)
        image.record.tags[t] = 1;
    image.record.maxGloss = 1;  // what an instrument reported: deliberately not the samples' figures
    image.record.minGloss = 2;
    image.record.meanGloss = 3;
    image.record.stdDev = 4;
    image.record.cvRatio = 5;
    return image;
}

/// Writes an image as the program saves it; fails the test when it cannot.
inline QString saveImage(const QString& path, results::ResultsFileImage image)
{
    EXPECT_TRUE(results::writeResultsImage(path, image)) << path.toStdString();
    return path;
}
inline QString saveImage(const QString& path, results::OpacityFileImage image)
{
    EXPECT_TRUE(results::writeResultsImage(path, image)) << path.toStdString();
    return path;
}

/// An opacity image with these readings.
inline results::OpacityFileImage opacityImage(const std::vector<float>& black, const std::vector<float>& white)
{
    results::OpacityFileImage image = results::defaultOpacityImage(QDateTime(QDate(2026, 12, 9), QTime(9, 0)));
    image.record.setAngle(QStringLiteral("45/0 \u00B0"));
    image.record.blackCount = int(black.size());
    image.record.whiteCount = int(white.size());
    for (size_t i = 0; i < black.size(); ++i)
        image.record.black[i] = black[i];
    for (size_t i = 0; i < white.size(); ++i)
        image.record.white[i] = white[i];
    image.record.result1 = 11;
    image.record.result2 = 22;
    image.record.result3 = 33;
    return image;
}

/// @brief Statistics of a list of samples, computed the textbook way (sample standard
/// deviation, C.V. in percent of the mean).
struct Stats {
    double max = 0, min = 0, mean = 0, sd = 0, cv = 0;
};
inline Stats statsOf(const std::vector<double>& x)
{
    Stats s;
    if (x.empty())
        return s;
    s.max = s.min = x[0];
    double sum = 0;
    for (double v : x) {
        s.max = std::max(s.max, v);
        s.min = std::min(s.min, v);
        sum += v;
    }
    s.mean = sum / double(x.size());
    double sq = 0;
    for (double v : x)
        sq += (v - s.mean) * (v - s.mean);
    if (x.size() > 1)
        s.sd = std::sqrt(sq / double(x.size() - 1));
    s.cv = s.mean != 0 ? s.sd / s.mean * 100 : 0;
    return s;
}

/// Reads a results file back as the image it should be, failing the test when its size differs.
template <typename Image>
Image readImage(const QString& path)
{
    Image image;
    const QByteArray bytes = readAll(path);
    EXPECT_EQ(bytes.size(), qsizetype(sizeof image)) << path.toStdString();
    if (bytes.size() == qsizetype(sizeof image))
        std::memcpy(&image, bytes.constData(), sizeof image);
    return image;
}
inline results::ResultsFileImage readGloss(const QString& path)
{
    return readImage<results::ResultsFileImage>(path);
}
inline results::OpacityFileImage readOpacity(const QString& path)
{
    return readImage<results::OpacityFileImage>(path);
}

} // namespace vela::test
