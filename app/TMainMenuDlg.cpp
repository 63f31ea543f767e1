/*
 * The main window: picture buttons and menus whose commands run through a table that the program
 * fills with bind. While a command has no function, its controls stay disabled. Captions, menu
 * texts and hints are built in English and translated in place once, by the first Timer1Timer
 * call. Service mode shows the Setup Interface and Tester items and is passed on through a signal.
 * The window's position is read from the settings file at construction and written back at
 * destruction, and closing the window ends the event loop.
 */
#include "TMainMenuDlg.h"

#include "TAboutBox.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "platform/Paths.h"
#include "platform/PrivateProfile.h"
#include "platform/ServiceMode.h"
#include "platform/WindowPlacement.h"
#include "translation/Translator.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSvgRenderer>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

vela::app::TMainMenuDlg* MainMenuDlg = nullptr;

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped in a global function.
static void initArtResourcesOnce()
{
    Q_INIT_RESOURCE(art);
}

namespace vela::app {
namespace {

const QString kSection = QStringLiteral("Panel Main Menu");
// Used when the settings file has no "Web Site" entry.
const QString kDefaultWebSite = QStringLiteral("https://www.vela-instruments.example/");
// The window's design size, the backdrop picture size, the top of the button row and the centre
// box size, all in pixels.
constexpr QSize kDesignSize(950, 748);
constexpr QSize kBackdrop(880, 560);
constexpr int kButtonRowTop = 572;
constexpr int kBoxHeight = 690;
constexpr int kBoxWidth = 900;

// A function-local static, so the help file can be set and read from any caller without worrying
// about initialisation order.
QString& helpFile()
{
    static QString file;
    return file;
}

// QSvgRenderer scales the drawing to the whole pixmap, and the transparent fill keeps the areas
// the drawing leaves empty see-through.
QPixmap renderSvg(const QString& path, QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QSvgRenderer(path).render(&p);
    return pm;
}

// A command that cannot be used shows its picture grey and faint, so it reads as disabled at a
// glance (the style's own disabled icon keeps much of the colour).
QPixmap disabledPicture(const QString& path, QSize size)
{
    constexpr double kInk = 0.35;   // share of the grey that remains against white
    QImage image = renderSvg(path, size).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Darkness is cut to 35%: a black pixel (grey 0) becomes 255 - int(255 * 0.35) = 255 -
            // 89 = 166, and white stays 255. Alpha is kept, so the shape is unchanged.
            const int grey = 255 - int((255 - qGray(line[x])) * kInk);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(image);
}

// Adds the picture at its size and at double size, each in a normal and a disabled form, so a
// high-density screen can choose the larger pixmap.
QIcon pictureIcon(const QString& glyph, QSize size)
{
    const QString path = QStringLiteral(":/art/btn_%1.svg").arg(glyph);
    QIcon icon;
    for (const QSize s : {size, size * 2}) {
        icon.addPixmap(renderSvg(path, s), QIcon::Normal);
        icon.addPixmap(disabledPicture(path, s), QIcon::Disabled);
    }
    return icon;
}

} // namespace

void initArtResources()
{
    // The static initialiser runs once, even if several windows call this function.
    static const bool done = (initArtResourcesOnce(), true);
    Q_UNUSED(done);
}

QString applicationHelpFile()
{
    return helpFile();
}

void setApplicationHelpFile(const QString& path)
{
    helpFile() = path;
}

// H and W are the outer window height and width, h and w the box's. If the box fits inside the
// margins, it is centred with a small offset; otherwise it sits at {4, 5}. Example: H=748, W=950,
// h=690, w=900 gives x = 475 - 450 - 2 = 23 and y = 374 - 345 - 25 = 4.
QPoint centreBoxPosition(int H, int W, int h, int w)
{
    if (h < H - 45 && w < W - 4)
        return {W / 2 - w / 2 - 2, H / 2 - h / 2 - 25};
    return {4, 5};
}

// buildActions must run after the buttons and menus are built, because it disables every command
// recorded by those two steps.
TMainMenuDlg::TMainMenuDlg(QWidget* parent) : QMainWindow(parent)
{
    initArtResources();
    setObjectName(QStringLiteral("MainMenuDlg"));
    setWindowTitle(QStringLiteral("Vela-Soft"));
    setWindowIcon(QIcon(QStringLiteral(":/art/icon.svg")));
    resize(kDesignSize);
    setMinimumSize(320, 240);
    buildCentreBox();
    buildMenus();
    buildActions();
    // Designed placement: the centre of the screen; the settings file may move it.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.center() - QPoint(kDesignSize.width() / 2, kDesignSize.height() / 2));
    }
    const platform::PrivateProfile ini = platform::settingsFile();
    // The saved position overrides the centred one; with no saved entry, the current position is
    // kept.
    move(ini.readInteger(kSection, QStringLiteral("Left"), x()),
         ini.readInteger(kSection, QStringLiteral("Top"), y()));
    m_programDir = platform::programDirectory();
    // Tester1 starts hidden, and setServiceMode shows it when service mode is on.
    m_items[QStringLiteral("Tester1")]->setVisible(false);

    // The timer fires every five seconds, but Timer1Timer does its work only on the first call.
    Timer1 = new QTimer(this);
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &TMainMenuDlg::Timer1Timer);
    Timer1->start();
}

TMainMenuDlg::~TMainMenuDlg()
{
    platform::PrivateProfile ini = platform::settingsFile();
    ini.writeInteger(kSection, QStringLiteral("Top"), y());
    ini.writeInteger(kSection, QStringLiteral("Left"), x());
}

// Read from the settings file on each call, not cached.
QString TMainMenuDlg::webSite() const
{
    return platform::settingsFile().readString(kSection, QStringLiteral("Web Site"), kDefaultWebSite);
}

void TMainMenuDlg::buildCentreBox()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainPanel"));
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, QColor(0xe9, 0xf1, 0xf6));
    central->setPalette(pal);
    setCentralWidget(central);

    CentreBox = new QGroupBox(central);
    CentreBox->setObjectName(QStringLiteral("CentreBox"));
    CentreBox->setFlat(true);
    CentreBox->setFixedSize(kBoxWidth, kBoxHeight);
    CentreBox->setStyleSheet(QStringLiteral(
        "#CentreBox { background: #f7fafc; border: 1px solid #b9cfdd; border-radius: 8px; }"));

    imBackdrop = new QLabel(CentreBox);
    imBackdrop->setObjectName(QStringLiteral("imBackdrop"));
    imBackdrop->setGeometry(10, 10, kBackdrop.width(), kBackdrop.height());
    imBackdrop->setPixmap(renderSvg(QStringLiteral(":/art/backdrop.svg"), kBackdrop));

    imWebsite = new QToolButton(CentreBox);
    imWebsite->setObjectName(QStringLiteral("imWebsite"));
    imWebsite->setGeometry(34, 32, 410, 130);
    imWebsite->setAutoRaise(true);
    imWebsite->setCursor(Qt::PointingHandCursor);
    imWebsite->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; }"));
    imWebsite->setAccessibleName(QStringLiteral("Web site"));
    imWebsite->setToolTip(webSite());
    connect(imWebsite, &QToolButton::clicked, this, &TMainMenuDlg::imWebsiteClick);

    // CalDate serves as a "no command" marker in this table, for Help and Exit, which are
    // connected to their own handlers below.
    struct B { const char* name; const char* glyph; const char* label; const char* labelName;
               const char* hint; Command cmd; };
    const B buttons[] = {
        {"btConnect", "connect", "Connect", "lbConnect", "Connect and download gloss results", Command::Connect},
        {"btAnalysis", "analysis", "Analysis", "lbAnalysis", "Analysing data in spreadsheet form", Command::Analysis},
        {"btGraph", "graph", "Graph", "lbGraph", "Display Graphical Data", Command::Graph},
        {"btLoadResults", "load", "Load", "lbLoad", "Load previously saved results", Command::Load},
        {"btPreferences", "setup", "Set-up", "lbPreferences", "Preferences", Command::Preferences},
        {"btHelp", "help", "Help", "lbHelp", "Help contents", Command::CalDate},
        {"btExit", "exit", "Exit", "lbExit", "Exit", Command::CalDate},
    };
    int column = 0;
    for (const B& b : buttons) {
        QToolButton* btn = addPictureButton(QString::fromLatin1(b.name), QString::fromLatin1(b.glyph),
                                            QString::fromLatin1(b.label), QString::fromLatin1(b.labelName),
                                            QString::fromLatin1(b.hint), column++);
        // Only real commands are recorded in m_commandControls, so bind can enable or disable
        // their buttons.
        if (b.cmd != Command::CalDate) {
            const Command cmd = b.cmd;
            connect(btn, &QToolButton::clicked, this, [this, cmd] { run(cmd); });
            m_commandControls[cmd] << btn;
        }
    }
    connect(m_buttons[QStringLiteral("btHelp")], &QToolButton::clicked, this, &TMainMenuDlg::Contents1Click);
    connect(m_buttons[QStringLiteral("btExit")], &QToolButton::clicked, this, &TMainMenuDlg::Exit1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* show = PopupMenu1->addAction(QStringLiteral("Show Vela-Soft"), this, [this] {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        showNormal();
        activateWindow();
    });
    show->setObjectName(QStringLiteral("ShowVelaSoft1"));
    QAction* close = PopupMenu1->addAction(QStringLiteral("Close Vela-Soft"), this, &QWidget::close);
    close->setObjectName(QStringLiteral("CloseVelaSoft1"));
    m_items[show->objectName()] = show;
    m_items[close->objectName()] = close;
    // Offered as the backdrop's context menu.
    imBackdrop->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(imBackdrop, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(imBackdrop->mapToGlobal(pos)); });
}

QToolButton* TMainMenuDlg::addPictureButton(const QString& name, const QString& glyph,
                                            const QString& label, const QString& labelName,
                                            const QString& hint, int column)
{
    // Seven equal cells across the box: 900 / 7 = 128, so a 76-pixel button sits at column * 128 +
    // 26, with its caption beneath it spanning the whole cell.
    const int cell = kBoxWidth / 7;
    auto* btn = new QToolButton(CentreBox);
    btn->setObjectName(name);
    btn->setIcon(pictureIcon(glyph, QSize(56, 56)));
    btn->setIconSize(QSize(56, 56));
    btn->setGeometry(column * cell + (cell - 76) / 2, kButtonRowTop, 76, 76);
    btn->setToolTip(hint);
    btn->setAccessibleName(label);
    btn->setAccessibleDescription(hint);
    btn->setCursor(Qt::PointingHandCursor);
    btn->setStyleSheet(QStringLiteral(
        "QToolButton { background: #ffffff; border: 1px solid #b9cfdd; border-radius: 10px; }"
        "QToolButton:hover { background: #e3f2fb; border-color: #1b8fc9; }"
        "QToolButton:pressed { background: #cfe7f5; }"
        "QToolButton:disabled { background: #f3f5f7; border-color: #dfe4e8; }"));
    // The filter watches EnabledChange so the caption and cursor follow the button's state.
    btn->installEventFilter(this);
    auto* lb = new QLabel(label, CentreBox);
    lb->setObjectName(labelName);
    lb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lb->setGeometry(column * cell, kButtonRowTop + 80, cell, 30);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(19);
    f.setBold(true);
    lb->setFont(f);
    lb->setStyleSheet(QStringLiteral("QLabel { color: #173b54; } QLabel:disabled { color: #a3adb5; }"));
    lb->setBuddy(btn);
    // The caption starts in the button's current state; the event filter keeps it in step after
    // that.
    lb->setEnabled(btn->isEnabled());
    m_buttons[name] = btn;
    m_labels[labelName] = lb;
    return btn;
}

void TMainMenuDlg::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto item = [this](QAction* a, const QString& name) {
        a->setObjectName(name);
        m_items[name] = a;
        return a;
    };
    auto menu = [&](const QString& caption, const QString& name) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        item(m->menuAction(), name);
        return m;
    };
    // Records the action under its command so bind can enable it, and routes it through run so an
    // unbound command does nothing.
    auto cmd = [this](QAction* a, Command c) {
        connect(a, &QAction::triggered, this, [this, c] { run(c); });
        m_commandControls[c] << a;
    };
    QMenu* file = menu(QStringLiteral("&File"), QStringLiteral("File1"));
    QAction* load = item(file->addAction(QStringLiteral("&Load")), QStringLiteral("LoadResults1"));
    load->setShortcut(QKeySequence(QStringLiteral("Alt+L")));
    cmd(load, Command::Load);
    QAction* exit = item(file->addAction(QStringLiteral("&Exit")), QStringLiteral("Exit1"));
    exit->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));
    connect(exit, &QAction::triggered, this, &TMainMenuDlg::Exit1Click);

    QMenu* configure = menu(QStringLiteral("&Configure"), QStringLiteral("Configure1"));
    cmd(item(configure->addAction(QStringLiteral("&Preferences")), QStringLiteral("Preferences1")),
        Command::Preferences);
    cmd(item(configure->addAction(QStringLiteral("&Language")), QStringLiteral("Language1")),
        Command::Language);
    cmd(item(configure->addAction(QStringLiteral("System Constants")), QStringLiteral("SystemConstants1")),
        Command::SystemConstants);
    configure->addSeparator();
    QAction* service = item(configure->addAction(QStringLiteral("Service &Mode")), QStringLiteral("ServiceMode1"));
    service->setCheckable(true);
    connect(service, &QAction::triggered, this, &TMainMenuDlg::ServiceMode1Click);
    cmd(item(bar->addAction(QStringLiteral("C&onnect")), QStringLiteral("Connect1")), Command::Connect);
    cmd(item(bar->addAction(QStringLiteral("&Graph")), QStringLiteral("Graph1")), Command::Graph);
    cmd(item(bar->addAction(QStringLiteral("&Analysis")), QStringLiteral("Analysis1")), Command::Analysis);
    QMenu* window = menu(QStringLiteral("&Window"), QStringLiteral("Window1"));
    connect(item(window->addAction(QStringLiteral("&Arrange All")), QStringLiteral("ArrangeAll1")),
            &QAction::triggered, this, &TMainMenuDlg::ArrangeAll1Click);
    QMenu* help = menu(QStringLiteral("&Help"), QStringLiteral("Help1"));
    connect(item(help->addAction(QStringLiteral("&Vela-Soft Contents")), QStringLiteral("Contents1")),
            &QAction::triggered, this, &TMainMenuDlg::Contents1Click);
    connect(item(help->addAction(QStringLiteral("&Other Instruments")), QStringLiteral("OtherInstruments1")),
            &QAction::triggered, this, &TMainMenuDlg::OtherInstruments1Click);
    connect(item(help->addAction(QStringLiteral("&About")), QStringLiteral("About1")),
            &QAction::triggered, this, &TMainMenuDlg::About1Click);
    QAction* setupIf = item(bar->addAction(QStringLiteral("Setup Interface")), QStringLiteral("SetupInterface1"));
    // Starts hidden and disabled; setServiceMode shows it, and enables it only when the command is
    // bound.
    setupIf->setEnabled(false);
    setupIf->setVisible(false);
    cmd(setupIf, Command::SetupInterface);
    cmd(item(bar->addAction(QStringLiteral("Tester")), QStringLiteral("Tester1")), Command::Tester);
}

void TMainMenuDlg::buildActions()
{
    // Window-wide shortcuts with no menu entry. Only HelpContents and CalDate are connected.
    struct A { const char* name; const char* key; };
    const A actions[] = {{"HelpContents", "F1"}, {"EnableSetupInterface", "Ctrl+P"},
                         {"VisibleSetupInterface", "Ctrl+S"}, {"EnableSetupInterface2", "Ctrl+E"},
                         {"CalDate", "Ctrl+W"}};
    for (const A& a : actions) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(a.name));
        action->setShortcut(QKeySequence(QString::fromLatin1(a.key)));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        m_items[action->objectName()] = action;
    }
    connect(m_items[QStringLiteral("HelpContents")], &QAction::triggered, this, &TMainMenuDlg::Contents1Click);
    // CalDate is run through the table, so Ctrl+W does nothing until a function is bound.
    connect(m_items[QStringLiteral("CalDate")], &QAction::triggered, this, [this] { run(Command::CalDate); });
    // The three set-up-interface actions are designed to do nothing. Commands start disabled
    // until the program binds the window that carries them.
    for (auto it = m_commandControls.cbegin(); it != m_commandControls.cend(); ++it)
        bind(it.key(), {});
}

// Only reacts to the event and then defers to QMainWindow, so no event is consumed here.
bool TMainMenuDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A caption looks as its picture button does; only a usable command offers the hand.
    if (event->type() == QEvent::EnabledChange) {
        if (auto* btn = qobject_cast<QToolButton*>(watched)) {
            for (QLabel* l : std::as_const(m_labels))
                if (l->buddy() == btn)
                    l->setEnabled(btn->isEnabled());
            btn->setCursor(btn->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// An empty function disables every control of the command. The SetupInterface1 action is also kept
// disabled outside service mode, while other actions and buttons follow the binding alone.
void TMainMenuDlg::bind(Command command, std::function<void()> fn)
{
    const bool on = bool(fn);
    m_commands[command] = std::move(fn);
    for (QObject* o : m_commandControls.value(command)) {
        if (auto* a = qobject_cast<QAction*>(o); a && a->objectName() != QStringLiteral("SetupInterface1"))
            a->setEnabled(on);
        else if (a)
            a->setEnabled(on && m_serviceMode);
        else if (auto* b = qobject_cast<QToolButton*>(o))
            b->setEnabled(on);
    }
}

// Visibility and checked state are refreshed on every call, but serviceModeChanged is emitted only
// when the value actually changes.
void TMainMenuDlg::setServiceMode(bool on)
{
    QAction* setupIf = m_items.value(QStringLiteral("SetupInterface1"));
    setupIf->setVisible(on);
    setupIf->setEnabled(on && m_commands.value(Command::SetupInterface));
    m_items.value(QStringLiteral("Tester1"))->setVisible(on);
    m_items.value(QStringLiteral("ServiceMode1"))->setChecked(on);
    if (on == m_serviceMode)
        return;
    m_serviceMode = on;
    emit serviceModeChanged(on);
}

void TMainMenuDlg::ServiceMode1Click()
{
    const bool on = m_items.value(QStringLiteral("ServiceMode1"))->isChecked();
    // The choice is stored before it is applied, so the next start-up picks it up.
    platform::setServiceModeOn(on);
    setServiceMode(on);
}

void TMainMenuDlg::bindInstrument(std::function<bool()> connected, std::function<void()> switchOff)
{
    m_connected = std::move(connected);
    m_switchOff = std::move(switchOff);
}

// A command with no bound function does nothing.
void TMainMenuDlg::run(Command command)
{
    if (const auto fn = m_commands.value(command))
        fn();
}

void TMainMenuDlg::Timer1Timer()
{
    // The texts are translated in place, using the current text as the key. A second pass would
    // try to translate text that is already translated, so m_tag limits the work to one pass.
    if (m_tag != 0)
        return;
    setWindowTitle(TranslateText(QStringLiteral("Vela-Soft")));
    // "Configure" and "Load" too: a German session would otherwise meet them in English.
    const char* items[] = {"File1", "LoadResults1", "Exit1", "Configure1", "Preferences1",
                           "Language1", "SystemConstants1", "ServiceMode1", "Connect1", "Graph1", "Analysis1",
                           "Help1", "Contents1", "OtherInstruments1", "About1", "ShowVelaSoft1",
                           "CloseVelaSoft1", "Window1", "ArrangeAll1"};
    for (const char* name : items) {
        QAction* a = m_items.value(QString::fromLatin1(name));
        a->setText(TranslateText(a->text()));
    }
    for (QLabel* l : std::as_const(m_labels)) {
        l->setText(TranslateText(l->text()));
        // A picture button is named by its caption, in the language the caption shows.
        if (QWidget* button = l->buddy())
            button->setAccessibleName(l->text());
    }
    for (QToolButton* b : std::as_const(m_buttons)) {
        b->setToolTip(TranslateText(b->toolTip()));
        // The accessible description is copied from the tooltip after translation, so both are in
        // the same language.
        b->setAccessibleDescription(b->toolTip());
    }
    m_tag = 1;
}

void TMainMenuDlg::centre()
{
    const QSize outer = frameGeometry().size();
    // Uses the outer frame size, title bar included, to place the box.
    const QPoint p = centreBoxPosition(outer.height(), outer.width(), CentreBox->height(),
                                       CentreBox->width());
    CentreBox->move(p);
}

void TMainMenuDlg::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    centre();
}

void TMainMenuDlg::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    centre();
}

void TMainMenuDlg::ArrangeAll1Click()
{
    // The main window is arranged along with the list. Each window is taken out of the minimised
    // or maximised state before centring, because centring alone would not bring it back.
    QList<QWidget*> windows{this};
    windows += m_arrange;
    for (QWidget* w : windows) {
        if (!w)
            continue;
        w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        platform::centreOnScreen(w);
    }
}

void TMainMenuDlg::Contents1Click()
{
    showHelp(platform::joinPath(m_programDir, QStringLiteral("\\sys\\Vela-Soft Help.chm")));
}

void TMainMenuDlg::OtherInstruments1Click()
{
    // Stored as the application help file, so it can be read back later through
    // applicationHelpFile.
    setApplicationHelpFile(platform::joinPath(m_programDir, QStringLiteral("\\sys\\Otherins.hlp")));
    showHelp(applicationHelpFile());
}

// The operator asked for help: when neither a viewer nor the browser shows it, say so rather
// than leave the click without an answer.
void TMainMenuDlg::showHelp(const QString& file)
{
    if (platform::openHelp(file) == platform::HelpShown::Failed)
        vela::TranslatedMessageBox(QStringLiteral("The help cannot be shown: no help viewer or web browser could be started, "
                                            "or the help files are missing."),
                             QStringLiteral("Vela-Soft Help"), platform::MB_OK);
}

void TMainMenuDlg::About1Click()
{
    // Skipped when the About box does not exist.
    if (AboutBox)
        AboutBox->showOver(this);
}

void TMainMenuDlg::imWebsiteClick()
{
    platform::openExternal(webSite());
}

void TMainMenuDlg::Exit1Click()
{
    // The instrument is switched off only when both callbacks are bound and it reports as
    // connected; otherwise the window simply closes.
    if (m_connected && m_switchOff && m_connected())
        m_switchOff();
    close();
}

void TMainMenuDlg::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // The program ends with its main window. quit() would first close every other window and
    // give up when one of them refuses (the constants window only hides), so the loop is left
    // at once; the windows save their settings when the entry point destroys them.
    if (event->isAccepted())
        QCoreApplication::exit(0);
}

} // namespace vela::app
