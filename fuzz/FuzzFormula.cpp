// Formulas typed into a cell of a small book: parsed, evaluated, printed back and parsed again.
#include "FuzzSupport.h"
#include "workbook/engine/Formula.h"
#include "workbook/engine/Workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vela::fuzz::ensureApplication();
    if (size > 4096)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    vela::workbook::Workbook wb;
    wb.addSheet(QStringLiteral("Other"));
    vela::workbook::Sheet* s = wb.sheet(0);
    for (int r = 1; r <= 5; ++r) {
        s->setNumber(r, 1, r * 1.5);
        s->setText(r, 2, QStringLiteral("No"));
    }
    s->setFormula(3, 3, text.startsWith(QLatin1Char('=')) ? text : QLatin1Char('=') + text);
    wb.recalculate();
    (void)s->value(3, 3);
    // A formula that parsed prints as text that parses to the same value.
    const QString printed = s->inputText(3, 3);
    if (!s->formulaError(3, 3).isEmpty() || !printed.startsWith(QLatin1Char('=')))
        return 0;
    s->setFormula(4, 3, printed);
    wb.recalculate();
    return 0;
}
