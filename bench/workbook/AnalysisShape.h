#pragma once
// The workbook the engine benchmarks measure: a 4-column sample block of 1,009 rows (header,
// five statistics formulas, 1,000 samples with tag, comment and a hidden formula column that
// drops tagged samples), pasted once per further block with formats, formulas and all, plus a
// batches sheet and a stats sheet that read the blocks.
#include "workbook/engine/Workbook.h"

namespace vela::bench {

inline constexpr int kBlockRows = 1009;
inline constexpr int kFirstSample = 9;

/// The first block, cell by cell, on sheet 0.
inline void writeTemplateBlock(workbook::Workbook& wb)
{
    using namespace vela::workbook;
    Sheet* s = wb.sheet(0);
    Style stat;
    stat.bold = true;
    stat.numberFormat = QStringLiteral("0.00");
    s->setText(1, 2, QStringLiteral("file0001"));
    s->setText(2, 3, QStringLiteral("60 \u00B0"));
    const char* stats[] = {"COUNT", "MAX", "MIN", "AVERAGE", "STDEV"};
    for (int i = 0; i < 5; ++i) {
        s->setFormula(3 + i, 1, QStringLiteral("=%1(D9:D1008)").arg(QLatin1String(stats[i])));
        s->setStyle(3 + i, 1, stat);
    }
    for (int r = kFirstSample; r < kFirstSample + 1000; ++r) {
        s->setNumber(r, 1, 60 + (r % 17) * 0.1);
        s->setText(r, 2, QStringLiteral("No"));
        s->setText(r, 3, QString());
        s->setFormula(r, 4, QStringLiteral("=IF(B%1=\"No\",A%1,\"\")").arg(r));
    }
    s->setColumnHidden(4, true);
}

/// The block of sheet 0 pasted into block q (1-based; block 1 is the template block).
inline void pasteBlock(workbook::Workbook& wb, const workbook::CellClip& clip, int q)
{
    using namespace vela::workbook;
    Sheet* s = wb.sheet(0);
    for (PasteWhat w : {PasteWhat::Formats, PasteWhat::Formulas, PasteWhat::All})
        s->pasteSpecial(clip, {1, 4 * q - 3}, w);
    s->setColumnHidden(4 * q, true);
}

inline void buildBatches(workbook::Workbook& wb, int blocks)
{
    using namespace vela::workbook;
    Sheet* b = wb.addSheet(QStringLiteral("Results Batches"));
    Sheet* st = wb.addSheet(QStringLiteral("Batches Stats"));
    for (int q = 1; q <= blocks; ++q) {
        const QString col = columnName(4 * q - 3);
        b->setText(q, 1, QStringLiteral("2026-12-09 10:00"));
        b->setFormula(q, 4, QStringLiteral("='Results Samples data'!%1$3").arg(col));
        b->setFormula(q, 7, QStringLiteral("='Results Samples data'!%1$6").arg(col));
        b->setFormula(q, 10, QStringLiteral("=IF(G%1>60,\"PASS\",\"FAIL\")").arg(q));
    }
    st->setFormula(1, 1, QStringLiteral("=COUNTIF('Results Batches'!J1:J100,\"PASS\")"));
    st->setFormula(2, 1, QStringLiteral("=AVERAGE('Results Batches'!G1:G100)"));
}

/// The whole book: the template block, blocks - 1 pasted ones, the batches and stats sheets.
inline void buildAnalysisShape(workbook::Workbook& wb, int blocks)
{
    using namespace vela::workbook;
    wb.renameSheet(0, QStringLiteral("Results Samples data"));
    wb.beginUpdate();
    writeTemplateBlock(wb);
    wb.endUpdate();
    const CellClip clip = wb.sheet(0)->copy(Range(1, 1, kBlockRows, 4));
    for (int q = 2; q <= blocks; ++q)
        pasteBlock(wb, clip, q);
    buildBatches(wb, blocks);
}

} // namespace vela::bench
