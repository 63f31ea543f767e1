// The Connect window's controls and their layout.
#include "connect/TConnect.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vela::connect {
namespace {

// Sets the object name and returns the same widget, so one expression can create, name and assign
// a control; the template keeps the exact widget type for the caller.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Builds a tool button with a 24×24 icon from the current application style, placed beside its
// text; a button meant to show only its icon must reset its text and style afterwards, as btExit
// does.
QToolButton* pictureButton(const char* name, const QString& text, QStyle::StandardPixmap icon)
{
    auto* b = named(new QToolButton, name);
    b->setText(text);
    b->setIcon(QApplication::style()->standardIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

// The identity fields only display values, so they are read-only; 90 pixels is their common
// minimum width, and callers may widen a field afterwards, as the serial number is.
QLineEdit* readOnly(const char* name)
{
    auto* e = named(new QLineEdit, name);
    e->setReadOnly(true);
    e->setMinimumWidth(90);
    return e;
}

// Setting the buddy lets the label's mnemonic move keyboard focus to the field it names.
QLabel* label(const char* name, const QString& text, QWidget* buddy)
{
    auto* l = named(new QLabel(text), name);
    l->setBuddy(buddy);
    return l;
}

} // namespace

// Creates the identity fields and their labels, lays them out in a grid inside the group box and
// returns the box hidden; the box's visibility is set elsewhere.
QWidget* TConnect::buildIdentityGroup()
{
    gbVelaDuzirIrizSetup = named(new QGroupBox(QStringLiteral("Vela-DuzirIriz Set-up")), "gbVelaDuzirIrizSetup");
    Angle = readOnly("Angle");
    Language = readOnly("Language");
    CalibrationMode = readOnly("CalibrationMode");
    FirmwareVer = readOnly("FirmwareVer");
    SerialLabel = readOnly("SerialLabel");
    SerialLabel->setMinimumWidth(120);  // twelve characters
    MinSupplyVoltage = readOnly("MinSupplyVoltage");
    SoakTestSamples = readOnly("SoakTestSamples");
    lbAngle = label("lbAngle", QStringLiteral("Angle"), Angle);
    lbLanguage = label("lbLanguage", QStringLiteral("Language"), Language);
    lbCalibrationMode = label("lbCalibrationMode", QStringLiteral("Calibration Mode"), CalibrationMode);
    lbFirmwareVer = label("lbFirmwareVer", QStringLiteral("Firmware Version"), FirmwareVer);
    lbSerialNumber = label("lbSerialNumber", QStringLiteral("Serial Number"), SerialLabel);
    lbMinSupplyVoltage = label("lbMinSupplyVoltage", QStringLiteral("Min Supply Voltage"), MinSupplyVoltage);
    lbSoakTestSamples = label("lbSoakTestSamples", QStringLiteral("Soak Test Samples"), SoakTestSamples);
    BacklightOn = named(new QLabel(QStringLiteral("Back light ???")), "BacklightOn");
    lbDualAngle = named(new QLabel(QStringLiteral("Dual Angle Instrument")), "lbDualAngle");
    QFont bold = lbDualAngle->font();
    bold.setBold(true);
    lbDualAngle->setFont(bold);
    SingleAngleInst = named(new QCheckBox(QStringLiteral("Single Angle Inst.")), "SingleAngleInst");
    auto* grid = new QGridLayout(gbVelaDuzirIrizSetup);
    grid->addWidget(lbDualAngle, 0, 0, 1, 4);
    // The seven label/field pairs go two to a grid row: pair i lands in row 1 + i/2, with the
    // label in column (i%2)*2 and the field beside it. For example, the serial number (i = 4)
    // lands in row 3, columns 0–1, and soak test samples (i = 6) in row 4, columns 0–1, which
    // leaves row 4, columns 2–3 empty. Row 0 holds the dual-angle heading across all four columns.
    const std::pair<QLabel*, QLineEdit*> rows[] = {{lbAngle, Angle}, {lbLanguage, Language},
                                                   {lbCalibrationMode, CalibrationMode},
                                                   {lbFirmwareVer, FirmwareVer}, {lbSerialNumber, SerialLabel},
                                                   {lbMinSupplyVoltage, MinSupplyVoltage},
                                                   {lbSoakTestSamples, SoakTestSamples}};
    int i = 0;
    for (const auto& [l, e] : rows) {
        grid->addWidget(l, 1 + i / 2, (i % 2) * 2);
        grid->addWidget(e, 1 + i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    // Row 5 is the first row after the pairs, which fill rows 1 to 4.
    grid->addWidget(BacklightOn, 5, 0, 1, 2);
    grid->addWidget(SingleAngleInst, 5, 2, 1, 2);
    gbVelaDuzirIrizSetup->setVisible(false);
    return gbVelaDuzirIrizSetup;
}

// Builds one angle row. Slot 0, 1 or 2 indexes the name tables below, the caption lists and the
// member arrays alike, so slot must stay within 0–2.
QWidget* TConnect::buildAngleRow(int slot)
{
    static const char* const kButtons[] = {"btDegree20", "btDegree60", "btDegree85"};
    static const char* const kDeletes[] = {"DeleteAll20", "DeleteAll60", "DeleteAll85"};
    static const char* const kChecks[] = {"Degree20", "Degree60", "Degree85"};
    static const char* const kBevels[] = {"Bevel1", "Bevel2", "Bevel3"};
    const auto& captions = designedUploadCaptions();
    const auto& deletes = designedDeleteCaptions();
    const size_t s = size_t(slot);
    Bevel[s] = named(new QFrame, kBevels[slot]);
    Bevel[s]->setFrameShape(QFrame::StyledPanel);
    Bevel[s]->setFrameShadow(QFrame::Raised);
    btDegree[s] = named(new QPushButton(captions[s]), kButtons[slot]);
    // Upload and delete start disabled and the checkbox starts hidden; they change state
    // elsewhere.
    btDegree[s]->setEnabled(false);
    btDegree[s]->setMinimumWidth(190);
    DeleteAll[s] = pictureButton(kDeletes[slot], deletes[s], QStyle::SP_TrashIcon);
    DeleteAll[s]->setEnabled(false);
    Degree[s] = named(new QCheckBox(captions[s]), kChecks[slot]);
    Degree[s]->setVisible(false);
    auto* row = new QHBoxLayout(Bevel[s]);
    row->addWidget(btDegree[s]);
    row->addStretch();
    row->addWidget(DeleteAll[s]);
    row->addWidget(Degree[s]);
    return Bevel[s];
}

void TConnect::buildControls()
{
    setObjectName(QStringLiteral("Connect"));
    setWindowTitle(QStringLiteral("Connect"));
    // CustomizeWindowHint combined with only WindowTitleHint keeps a title bar but drops the
    // default title-bar buttons, and Tool with WindowStaysOnTopHint keeps this small window above
    // the main one.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lbStatus = named(new QLabel(QStringLiteral("Status")), "lbStatus");
    lbStatus->setWordWrap(true);
    lbStatus->setMinimumHeight(40);
    lbStatus->setFrameShape(QFrame::Panel);
    lbStatus->setFrameShadow(QFrame::Sunken);
    lbVelaGlossConnectMessage = named(new QLabel(QStringLiteral("Vela-Gloss Connect Message")),
                                      "lbVelaGlossConnectMessage");
    lbVelaGlossConnectMessage->setWordWrap(true);
    ProgressBar1 = named(new QProgressBar, "ProgressBar1");
    // Progress runs from 0 to 100 with its percentage text hidden; the accessible name gives
    // screen readers a label for the bar.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(QStringLiteral("Progress"));
    btConnect = pictureButton("btConnect", QStringLiteral("Connect"), QStyle::SP_BrowserReload);
    btExit = pictureButton("btExit", QStringLiteral("Exit"), QStyle::SP_DialogCloseButton);
    // btExit is built like the other picture button and then reduced to its icon alone.
    btExit->setText(QString());
    btExit->setToolButtonStyle(Qt::ToolButtonIconOnly);

    auto* top = new QVBoxLayout(this);
    top->addWidget(lbStatus);
    top->addWidget(ProgressBar1);
    top->addWidget(lbVelaGlossConnectMessage);
    // From top to bottom the window holds the status, the progress bar, the connect message, the
    // identity group, the three angle rows in slot order, and then the Connect/Exit row.
    top->addWidget(buildIdentityGroup());
    for (int slot = 0; slot < 3; ++slot)
        top->addWidget(buildAngleRow(slot));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btConnect);
    buttons->addStretch();
    buttons->addWidget(btExit);
    top->addLayout(buttons);
    // SetMinimumSize keeps the dialog at least as large as its layout needs, so showing the hidden
    // identity group enlarges the window; the window is also never narrower than 460 pixels.
    top->setSizeConstraint(QLayout::SetMinimumSize);
    setMinimumWidth(460);
}

} // namespace vela::connect
