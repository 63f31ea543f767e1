// The programming window's controls and the texts it passes through the translation service.
#include "TProgramming.h"

#include "translation/Translator.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vela::firmware {
namespace {

// Every text the window shows passes through the program's translation service, so a loaded
// translation file replaces the English given here.
QString txt(const char* english)
{
    return vela::TranslateText(QString::fromLatin1(english));
}

// The caption is translated but the object name is not, so the name is the same in every language;
// the '&' in a caption marks the button's keyboard shortcut.
QPushButton* button(const char* name, const char* caption)
{
    auto* b = new QPushButton(txt(caption));
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumHeight(32);
    return b;
}

QLineEdit* readOnlyEdit(const char* name, const char* text)
{
    auto* e = new QLineEdit(txt(text));
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    // No label stands beside it: its initial text names it.
    e->setAccessibleName(e->text());
    return e;
}

} // namespace

// Must run before anything uses the control pointers, which are null until here: it makes the
// controls, lays them out and wires each button's click to its handler.
void TProgramming::buildControls()
{
    Program = button("Program", "&Program");
    ProgramAgain = button("ProgramAgain", "Program &Again");
    Erase = button("Erase", "E&rase");
    BChecksum = button("BChecksum", "&Checksum");
    Execute = button("Execute", "&Execute");
    Status = readOnlyEdit("Status", "Status");
    ChecksumNo = readOnlyEdit("ChecksumNo", "ChecksumNo");
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setAccessibleName(txt("Programming progress"));
    ProgressBar1->setToolTip(ProgressBar1->accessibleName());

    // Two buttons to a row: Program and Program Again, then Erase and Checksum, then Execute
    // alone.
    auto* buttons = new QGridLayout;
    buttons->addWidget(Program, 0, 0);
    buttons->addWidget(ProgramAgain, 0, 1);
    buttons->addWidget(Erase, 1, 0);
    buttons->addWidget(BChecksum, 1, 1);
    buttons->addWidget(Execute, 2, 0);
    // Built with this as parent, the column becomes the window's layout; the stretch keeps the
    // buttons at the top and the status, checksum and progress lines at the bottom.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addLayout(buttons);
    column->addStretch();
    column->addWidget(Status);
    column->addWidget(ChecksumNo);
    column->addWidget(ProgressBar1);

    // A click() made in code reaches the handlers through these connections too, as the demo's
    // timed ProgramAgain click does.
    connect(Erase, &QPushButton::clicked, this, &TProgramming::EraseClick);
    connect(BChecksum, &QPushButton::clicked, this, &TProgramming::BChecksumClick);
    connect(Execute, &QPushButton::clicked, this, &TProgramming::ExecuteClick);
    connect(Program, &QPushButton::clicked, this, &TProgramming::ProgramClick);
    connect(ProgramAgain, &QPushButton::clicked, this, &TProgramming::ProgramAgainClick);
}

} // namespace vela::firmware
