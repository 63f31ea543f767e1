// The set-up window's remote keypad, data logging, battery reading, EEPROM dump and the menu
// items that open the general chart and the general sheet.
#include "TVelaLiteSetup.h"

#include "link/CommandSet.h"
#include "link/FloatFormat.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"
#include "service/DataLogging.h"
#include "translation/Translator.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace vela::service {
namespace {

namespace key = link::key;

// Handles the set-up window's keypad buttons, logging, battery reading, EEPROM dump and the Graph
// and Results menu items. Key presses and reads go through `m_setup`, and their outcomes are shown
// with `showMessages`. Choosing Battery or Gloss logging resets the counters and starts `Timer1`,
// and choosing Data Logging stops it. On each tick, `Timer1Timer` settles the interval, skips the
// tick while the window is busy, runs one logging step and adds the value to `m_logHost`'s chart
// until the chart is full.
QString txt(const char* text)
{
    return vela::TranslateText(QString::fromLatin1(text));
}

constexpr const char* kChartFull = "The chart holds 10000 values: logging stopped.";
constexpr const char* kBadInterval = "The time interval is a whole number of seconds: 1 s is used.";

} // namespace

void TVelaLiteSetup::connectLogging()
{
    connect(UpArrow, &QToolButton::pressed, this, &TVelaLiteSetup::UpArrowMouseDown);
    connect(DownArrow, &QToolButton::pressed, this, &TVelaLiteSetup::DownArrowMouseDown);
    connect(ReadButton, &QToolButton::pressed, this, &TVelaLiteSetup::ReadButtonMouseDown);
    connect(AngleButton, &QToolButton::pressed, this, &TVelaLiteSetup::AngleButtonMouseDown);
    connect(EnableDataLogging, &QRadioButton::clicked, this, &TVelaLiteSetup::EnableDataLoggingClick);
    connect(EnableBatteryLogging, &QRadioButton::clicked, this, &TVelaLiteSetup::EnableBatteryLoggingClick);
    // Gloss logging shares the battery handler, which checks both buttons.
    connect(rbEnableGlossLogging, &QRadioButton::clicked, this, &TVelaLiteSetup::EnableBatteryLoggingClick);
    connect(Timer1, &QTimer::timeout, this, &TVelaLiteSetup::Timer1Timer);
    connect(Graph1, &QAction::triggered, this, &TVelaLiteSetup::GraphClick);
    connect(Results1, &QAction::triggered, this, &TVelaLiteSetup::Results1Click);
    connect(EepromDump, &QPushButton::clicked, this, &TVelaLiteSetup::EepromDumpClick);
}

// ---- Keypad ----------------------------------------------------------------------------------

void TVelaLiteSetup::UpArrowMouseDown()
{
    showMessages(m_setup.PressKey(key::kUp, QStringLiteral("Vela-DuzirIriz UpKey Down command failure.")), false);
}

void TVelaLiteSetup::DownArrowMouseDown()
{
    showMessages(m_setup.PressKey(key::kDown, QStringLiteral("Vela-DuzirIriz DownKey Down command failure.")), false);
}

void TVelaLiteSetup::ReadButtonMouseDown()
{
    LiveReading r;
    Outcome out;
    {
        // The wait cursor is scoped so it is restored before any message box appears.
        platform::WaitCursor cursor;
        out = m_setup.PressReadKey(r);
        showReading(r);
    }
    showMessages(out, false);
}

void TVelaLiteSetup::AngleButtonMouseDown()
{
    PressAngleKey();
}

// ---- Logging ---------------------------------------------------------------------------------

void TVelaLiteSetup::EnableDataLoggingClick()
{
    if (!EnableDataLogging->isChecked())
        return;
    Timer1->stop();
    TimerInterval->setEnabled(true);
}

void TVelaLiteSetup::EnableBatteryLoggingClick()
{
    if (!EnableBatteryLogging->isChecked() && !rbEnableGlossLogging->isChecked())
        return;
    // The first step comes at once; it sets the interval the edit asks for.
    Timer1->setInterval(kLogStartIntervalMs);
    Timer1->start();
    TimerInterval->setEnabled(false);
    lbLogStatus->clear();
    // The count and the interval note start fresh for each logging run.
    m_logged = 0;
    m_intervalNote = false;
    if (rbEnableGlossLogging->isChecked())
        SetStatsMode(true);
}

void TVelaLiteSetup::Timer1Timer()
{
    // The interval is worked out from the edit's text and the current timer interval on each tick.
    // The first tick replaces the start interval, and the edit's text is rewritten with what was
    // used; an invalid entry sets the note that stays up for the rest of the run.
    const IntervalStep interval = nextInterval(TimerInterval->text(), Timer1->interval());
    if (interval.timerMs != Timer1->interval())
        Timer1->setInterval(interval.timerMs);
    TimerInterval->setText(interval.editText);
    if (interval.invalid)
        m_intervalNote = true;
    // The interval is updated before this check, so a tick that arrives during another operation
    // still sets the timing but takes no reading.
    if (busy())
        return;
    const bool battery = EnableBatteryLogging->isChecked();
    if (!battery && !rbEnableGlossLogging->isChecked())
        return;
    const LogStep step = runLogStep(m_setup, battery ? LogWhat::Battery : LogWhat::Gloss);
    // When the step did not run, nothing is shown or logged.
    if (!step.ran)
        return;
    // Battery volts appear only on success, with two decimals and a trailing "v".
    if (battery && step.outcome.ok)
        BatteryVolts->setText(link::FormatFloat(QStringLiteral("  0.00 v"), step.value));
    if (!battery)
        showReading(step.reading);
    showMessages(step.outcome, false);
    // A step that logged nothing shows its translated reason in the status line.
    if (step.logged)
        logValue(step.value);
    else
        showLogStatus(vela::TranslateText(step.skipped));
}

void TVelaLiteSetup::showLogStatus(const QString& text)
{
    // A replaced interval stays noted for as long as this logging runs.
    lbLogStatus->setText(m_intervalNote ? txt(kBadInterval) + QLatin1Char('\n') + text : text);
}

void TVelaLiteSetup::logValue(double value)
{
    if (m_logHost->addChartValue(float(value))) {
        m_logged += 1;
        showLogStatus(txt("Values logged:") + QLatin1Char(' ') + QString::number(m_logged));
        return;
    }
    // The chart's buffer is full: stop rather than drop readings unseen.
    EnableDataLogging->setChecked(true);
    EnableDataLoggingClick();
    showLogStatus(txt(kChartFull));
}

// Both a step that did not run and a failed read return -1; messages are shown only when the read
// ran.
double TVelaLiteSetup::ReadBatteryVoltage()
{
    double volts = 0.0;
    const Outcome out = m_setup.ReadBatteryVoltage(volts);
    if (!out.ran)
        return -1;
    showMessages(out, false);
    if (!out.ok)
        return -1;
    BatteryVolts->setText(link::FormatFloat(QStringLiteral("  0.00 v"), volts));
    return volts;
}

void TVelaLiteSetup::closeEvent(QCloseEvent* event)
{
    // Logging is stopped before closing, so no tick runs on a window that is closing.
    EnableDataLogging->setChecked(true);
    EnableDataLoggingClick();
    QMainWindow::closeEvent(event);
}

// ---- Chart, sheet and dump ---------------------------------------------------------------------

void TVelaLiteSetup::GraphClick()
{
    m_logHost->showGeneralChart(m_programFolder, 4);
}

void TVelaLiteSetup::Results1Click()
{
    m_logHost->showGeneralSheet(m_programFolder, QStringLiteral("datalog.csv"));
}

void TVelaLiteSetup::EepromDumpClick()
{
    EepromDumpResult result;
    {
        platform::WaitCursor cursor;
        // The wait cursor is scoped to the dump alone, so it is gone before any failure message
        // appears.
        result = dumpEeprom(m_setup, m_dumpPauseMs);
    }
    // When the dump did not run, no message is shown.
    if (result.ran && !result.written) {
        // A dump with words missing is not a backup: say so instead of writing guesses.
        vela::TranslatedMessageBox(QStringLiteral("Eeprom Dump failure: not every word could be read, "
                                                  "Eepromdump.ini was not written."),
                                   QString::fromLatin1(kErrorCaption), platform::MB_OK);
    }
}

} // namespace vela::service
