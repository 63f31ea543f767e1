#pragma once
// The program's file writers as the fault tests drive them: each kind writes a whole file marked
// with one letter through the real writer, and checks a file it finds: complete, and all of one
// mark (a save that was cut or interrupted must leave the previous file, never a mix).
#include "platform/PrivateProfile.h"
#include "results/ResultsFileReader.h"
#include "results/ResultsFileWriter.h"
#include "workbook/engine/Workbook.h"
#include "workbook/engine/WorkbookFile.h"

#include <QString>
#include <cstring>

namespace vela::test::saves {

inline constexpr int kRows = 3000;  // a workbook of some 100 KB as text, 30 KB packed
inline constexpr int kIniKeys = 300;

enum class Kind { Results, Workbook, Settings, Csv };

inline const char* name(Kind k)
{
    switch (k) {
    case Kind::Results: return "results";
    case Kind::Workbook: return "workbook";
    case Kind::Settings: return "settings";
    case Kind::Csv: return "csv";
    }
    return "?";
}

inline QString fileName(Kind k)
{
    switch (k) {
    case Kind::Results: return QStringLiteral("batch.res");
    case Kind::Workbook: return QStringLiteral("book.vts");
    case Kind::Settings: return QStringLiteral("Vela-DuzirIriz.ini");
    case Kind::Csv: return QStringLiteral("log.csv");
    }
    return {};
}

inline void fillBook(workbook::Workbook& wb, char mark)
{
    workbook::Sheet* s = wb.sheet(0);
    s->setText(1, 1, QString(QLatin1Char(mark)));
    for (int r = 2; r <= kRows; ++r) {
        s->setNumber(r, 1, r * 1.25 + (mark == 'B' ? 1000000 : 0));
        s->setText(r, 2, QStringLiteral("%1-%2").arg(QLatin1Char(mark)).arg(r));
    }
    s->setFormula(1, 3, QStringLiteral("=SUM(A2:A%1)").arg(kRows));
}

/// Writes the whole file with mark; false with why when the writer refused or failed.
inline bool write(Kind k, const QString& path, char mark, QString* why)
{
    switch (k) {
    case Kind::Results: {
        results::ResultsFileImage image;
        image.record.sheetName[0] = mark;
        std::memset(image.record.comments, mark, sizeof image.record.comments);
        return results::writeResultsImage(path, image, results::TrailerStamp::Always,
                                          QDateTime::currentDateTime(), why);
    }
    case Kind::Workbook:
    case Kind::Csv: {
        workbook::Workbook wb;
        fillBook(wb, mark);
        return workbook::WorkbookFile::write(
            wb, path, k == Kind::Workbook ? workbook::FileType::VtsCurrent : workbook::FileType::Csv, why);
    }
    case Kind::Settings: {
        // Each change rewrites the whole file: the padding must survive every one of them.
        platform::PrivateProfile ini(path);
        if (ini.keys(QStringLiteral("Padding")).size() != kIniKeys)
            for (int i = 0; i < kIniKeys; ++i)
                if (!ini.writeString(QStringLiteral("Padding"), QStringLiteral("Key%1").arg(i),
                                     QStringLiteral("a value long enough to fill the file %1").arg(i)))
                    return false;
        const bool ok = ini.writeString(QStringLiteral("Mark"), QStringLiteral("Is"), QString(QLatin1Char(mark)));
        if (!ok && why)
            *why = QStringLiteral("cannot write %1").arg(path);
        return ok;
    }
    }
    return false;
}

/// The mark of a complete file of kind k ('A' or 'B'), or 0 with what is wrong.
inline char markOf(Kind k, const QString& path, QString* wrong)
{
    auto bad = [wrong](const QString& why) {
        if (wrong)
            *wrong = why;
        return char(0);
    };
    switch (k) {
    case Kind::Results: {
        results::ResultsFileImage image;
        results::OpacityFileImage opacity;
        const results::ReadOutcome outcome = results::readResultsFile(path, image, opacity);
        if (!outcome.ok() || outcome.incomplete)
            return bad(QStringLiteral("the results file does not read whole"));
        const char mark = image.record.sheetName[0];
        for (const auto& comment : image.record.comments)
            for (char c : comment)
                if (c != mark)
                    return bad(QStringLiteral("comments of two saves"));
        return mark;
    }
    case Kind::Workbook:
    case Kind::Csv: {
        workbook::Workbook wb;
        QString error;
        if (workbook::WorkbookFile::read(wb, path, &error) == workbook::FileType::None)
            return bad(QStringLiteral("the workbook does not open: ") + error);
        const workbook::Sheet* s = wb.sheet(0);
        const QString mark = s->value(1, 1).asText();
        if (mark.size() != 1)
            return bad(QStringLiteral("no mark"));
        workbook::Workbook expected;
        fillBook(expected, mark[0].toLatin1());
        for (int r = 2; r <= kRows; ++r)
            if (s->value(r, 1) != expected.sheet(0)->value(r, 1) || s->value(r, 2) != expected.sheet(0)->value(r, 2))
                return bad(QStringLiteral("row %1 is not of save %2").arg(r).arg(mark));
        return mark[0].toLatin1();
    }
    case Kind::Settings: {
        const platform::PrivateProfile ini(path);
        if (ini.keys(QStringLiteral("Padding")).size() != kIniKeys)
            return bad(QStringLiteral("%1 padding keys").arg(ini.keys(QStringLiteral("Padding")).size()));
        const QString mark = ini.readString(QStringLiteral("Mark"), QStringLiteral("Is"));
        return mark.size() == 1 ? mark[0].toLatin1() : bad(QStringLiteral("no mark"));
    }
    }
    return 0;
}

} // namespace vela::test::saves
