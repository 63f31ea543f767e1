// The connect routine: finding the instrument, identifying it, reading its set-up and headers,
// the requested uploads, and the connected / not connected states.
#include "connect/ConnectSession.h"

#include "connect/ConnectTexts.h"
#include "link/FloatFormat.h"
#include "link/InstrumentLink.h"
#include "results/TfrmResultsIO.h"
#include "translation/Translator.h"

namespace vela::connect {

using vela::TranslateText;

namespace {

// A single shared host whose members all do nothing; it stands in whenever no host is set, so
// m_host is never null.
ConnectHost& bareHost()
{
    static ConnectHost host;
    return host;
}

std::array<QString, 3> translated(std::array<QString, 3> captions)
{
    for (QString& c : captions)
        c = TranslateText(c);
    return captions;
}

} // namespace

// The session starts on the bare host. The connection timer starts at 5 s and the stream timer at
// the timings' tick. A lost device only sets m_lineLost here.
ConnectSession::ConnectSession(link::InstrumentLink& link, QObject* parent)
    : QObject(parent), m_link(link), m_host(&bareHost())
{
    m_connectionTimer.setObjectName(QStringLiteral("Timer1"));
    m_connectionTimer.setInterval(5000);
    m_streamTimer.setObjectName(QStringLiteral("Timer2"));
    m_streamTimer.setInterval(m_timings.streamTickMs);
    connect(&m_connectionTimer, &QTimer::timeout, this, &ConnectSession::ConnectionTimerFired);
    connect(&m_streamTimer, &QTimer::timeout, this, &ConnectSession::StreamTick);
    m_view.modelLabel = TranslateText(QStringLiteral("Dual Angle Instrument"));
    m_view.uploadCaption = translated(m_view.uploadCaption);
    m_view.deleteCaption = translated(m_view.deleteCaption);
    connect(&Link().Comms(), &link::CommsHandler::deviceLost, this, [this] { m_lineLost = true; });
    m_stream.reset();
}

ConnectSession::~ConnectSession() = default;

link::InstrumentLink& ConnectSession::Link() const
{
    return m_link;
}

void ConnectSession::setHost(ConnectHost* host)
{
    // Passing null puts the bare host back.
    m_host = host ? host : &bareHost();
}

// Uses the injected m_io when one is set; otherwise it creates an owned instance on first use and
// reuses it after that.
results::TfrmResultsIO& ConnectSession::io() const
{
    if (m_io)
        return *m_io;
    if (!m_ownIO)
        m_ownIO = std::make_unique<results::TfrmResultsIO>();
    return *m_ownIO;
}

InstrumentType ConnectSession::type() const
{
    return m_host->type();
}

void ConnectSession::setStatus(const QString& english)
{
    m_view.status = TranslateText(english);
    changed();
}

void ConnectSession::setProgress(int value)
{
    m_view.progress = std::clamp(value, 0, 100);
    changed();
}

void ConnectSession::message(const QString& text, const QString& caption)
{
    m_lastMessage = TranslateText(text);
    m_host->showMessage(m_lastMessage, TranslateText(caption));
}

// A set device path takes precedence over the port number. The port counts as open only when the
// open call succeeds and IsOpen confirms it.
bool ConnectSession::openPort(int port, qint32 baud)
{
    link::CommsHandler& comms = Link().Comms();
    const bool ok = m_devicePath.isEmpty() ? comms.Open(port, baud, false)
                                           : comms.OpenByName(m_devicePath, baud, false);
    return ok && comms.IsOpen();
}

bool ConnectSession::findInstrument(qint32 baud, InstrumentType)
{
    // Tries COM1 to COM8 in order, using the port number as the progress value, and stops at the
    // first port whose probe answers. If none answers, the operator is told to check the
    // instrument.
    for (int n = 1; n <= 8; ++n) {
        setProgress(n);
        m_view.status = TranslateText(text::kOpeningPort) + QString::number(n) + QLatin1Char(' ');
        changed();
        if (!openPort(n, baud))
            continue;
        m_view.status += TranslateText(text::kConnecting);
        changed();
        if (Link().ProbeInstrument(&m_firmwareReply)) {
            setStatus(text::kEstablished);
            return true;
        }
    }
    message(text::kNotFoundAny, text::kConnectionError);
    setStatus(text::kMakeSure);
    return false;
}

bool ConnectSession::openChosenPort(qint32 baud, InstrumentType t)
{
    int p = m_host->port();
    // Without a device path, a port outside 1..8 (such as 0 for a type that is not searched) falls
    // back to COM1, and that choice is written back to the host.
    if (m_devicePath.isEmpty() && (p < 1 || p > 8)) {
        setProgress(10);
        p = 1;
        m_host->setPort(p);
    }
    if (!openPort(p, baud)) {
        message(text::kPortNotAvailable, text::kConnectionError);
        return false;
    }
    setStatus(text::kPortOpen);
    // Types outside the command family are not probed; an open port is enough for them.
    if (!commandFamily(t))
        return true;
    if (!Link().ProbeInstrument(&m_firmwareReply)) {
        message(text::kNotFoundSelected, text::kConnectionError);
        return false;
    }
    setStatus(text::kEstablished);
    return true;
}

bool ConnectSession::readSystem()
{
    // Progress rises by 10 before and 10 after the read, 20 in all, whether or not the read
    // succeeds.
    addProgress(10);
    const bool ok = Link().ReadSystemData();
    addProgress(10);
    if (!ok) {
        message(text::kNotFoundAny, text::kConnectionError);
        setStatus(text::kMakeSure);
        m_view.identityVisible = false;
        changed();
        return false;
    }
    const link::SystemDataView v = link::viewOf(Link().System());
    m_view.status = TranslateText(text::kSystemData);
    m_view.angle = v.angle;
    m_view.language = v.language;
    m_view.calibrationMode = v.calibrationMode;
    m_view.soakTestSamples = v.soakTestSamples;
    m_view.minSupplyVoltage = v.minSupplyVoltage;
    m_view.backlight = TranslateText(v.backlightOn ? text::kBackLightOn : text::kBackLightOff);
    m_view.identityVisible = true;
    changed();
    return true;
}

void ConnectSession::applyIdentity(const InstrumentIdentity& id)
{
    Link().SetMemoryBase(id.memoryBase);
    m_view.delete20Visible = true;
    m_view.uploadCaption = translated(designedUploadCaptions());
    m_view.deleteCaption = translated(designedDeleteCaptions());
    // Instruments with single rules start with every upload and delete button disabled.
    if (id.singleRules) {
        m_view.uploadEnabled = {};
        m_view.deleteEnabled = {};
    }
    if (!id.wordLabel.isEmpty())
        m_view.modelLabel = TranslateText(id.wordLabel);
    // The 60° captions always come from the identity and replace the designed ones in index 1.
    m_view.uploadCaption[1] = TranslateText(id.upload60Caption);
    m_view.deleteCaption[1] = TranslateText(id.delete60Caption);
    m_host->setStandard60Label(TranslateText(id.standard60Label));
    changed();
}

bool ConnectSession::readIdentity()
{
    if (!readSystem())
        return false;
    quint32 word = 0;
    // The configuration word is read only after system data, because identifyInstrument also needs
    // the opacity flag from System(). It is then cut to 16 bits.
    const bool ok = Link().SendCommand(link::cmd::kReadEeprom, link::mem::kConfigWord, &word);
    addProgress(10);
    if (!ok)
        return false;
    m_identity = identifyInstrument(quint16(word), Link().System().opacity());
    applyIdentity(*m_identity);
    return true;
}

// m_identity is dereferenced without a check. ConnectInstrument calls this only after readIdentity
// has succeeded. For opacity instruments, slot 0 becomes the batch opacity upload and loses its
// delete button.
bool ConnectSession::readSetup()
{
    const SetupReadResult r = m_host->readInstrumentSetup();
    addProgress(10);
    if (!r.read)
        return false;
    m_view.firmware = r.firmware;
    m_view.serial = r.serial.toUpper();
    if (m_identity->opacity()) {
        m_view.modelLabel = TranslateText(m_identity->finalLabel);
        m_view.deleteEnabled[0] = false;
        m_view.delete20Visible = false;
        m_view.deleteCaption[0].clear();
        m_view.uploadCaption[0] = TranslateText(QStringLiteral("Batchs Opacity Upload"));
        m_view.uploadEnabled[0] = true;
        m_view.uploadCaption[1] = TranslateText(QStringLiteral("Opacity Upload"));
        m_view.deleteCaption[1] = TranslateText(QStringLiteral("Delete All Opacity"));
    }
    changed();
    return true;
}

bool ConnectSession::readHeaders()
{
    addProgress(10);
    // The slot 1 header is always read; slot 0 is read only when the identity asks for it and slot
    // 1 succeeded.
    bool ok = Link().ReadSlotHeader(1);
    if (ok && m_identity->readsSlot0Header)
        ok = Link().ReadSlotHeader(0);
    addProgress(10);
    return ok;
}

bool ConnectSession::requestedUploads(int angle)
{
    bool ok = true;
    // A slot is uploaded when its check is set or when angle equals its kAngles entry. The loop
    // stops at the first failed upload.
    for (int slot = 0; slot < 3 && ok; ++slot)
        if (m_checks[size_t(slot)] || angle == kAngles[slot])
            ok = uploadSlot(slot);
    return ok;
}

void ConnectSession::connected()
{
    m_view.uploadEnabled = m_identity->uploads;
    const int onTime = m_host->onTimePosition();
    // The timer runs for onTimePosition times 100 ms, but never less than minConnectionMs; for
    // example, position 50 gives 5000 ms unless the minimum is larger.
    RestartConnectionTimer(std::max(onTime * 100, m_timings.minConnectionMs));
    setProgress(100);
    setStatus(text::kDownloaded);
}

void ConnectSession::notConnected()
{
    m_view.uploadEnabled = {};
    m_host->setSetupButtonsEnabled(false);
    // Marking the session expired makes SetCalibrationDate refuse until a later connect restarts
    // the timer.
    m_expired = true;
    setProgress(0);
}

bool ConnectSession::ConnectInstrument(bool highSpeed, int angle)
{
    setProgress(0);
    const qint32 baud = highSpeed ? link::kBaudHighSpeed : link::kBaudNormal;
    const InstrumentType t = type();
    const int port = m_host->port();
    m_chartCleared = false;
    m_closeRequested = false;
    // The ports are searched only when port 0 is chosen, the type is in the command family and no
    // device path is set; every other case opens one chosen port.
    const bool found = (port == 0 && commandFamily(t) && m_devicePath.isEmpty())
        ? findInstrument(baud, t)
        : openChosenPort(baud, t);
    if (!found) {
        // No live connection any more: the port may now be another one.
        notConnected();
        return false;
    }
    // Types outside the command family skip the reads and wait for the instrument's own
    // transmission.
    if (!commandFamily(t)) {
        setStatus(text::kPressButtons);
        StartListening();
        return true;
    }
    // Each step runs only if the previous one succeeded, so identity, set-up, headers and uploads
    // always happen in this order.
    bool ok = readIdentity();
    ok = ok && readSetup();
    ok = ok && readHeaders();
    ok = ok && requestedUploads(angle);
    if (!ok) {
        notConnected();
        return false;
    }
    connected();
    // A close asked for during the uploads is signalled only after the connected state is set.
    if (m_closeRequested)
        Q_EMIT closeWindow();
    return true;
}

bool ConnectSession::UploadClick(bool highSpeed, int angle)
{
    // The 20° button does an opacity upload only on an instrument with the opacity flag from an
    // earlier connect. The set-up window's 45/0 choice decides; without that window, the identity
    // decides.
    const bool opacityButton = angle == 20 && m_identity && m_identity->opacityFlag
        && m_host->single45_0Selected().value_or(m_identity->opacity());
    if (opacityButton)
        return OpacityUpload();
    return ConnectInstrument(highSpeed, angle);
}

void ConnectSession::RestartConnectionTimer(int ms)
{
    m_connectionTimer.stop();
    // Restarting clears the expired flag, so the services work again until the timer fires.
    m_expired = false;
    m_connectionTimer.setInterval(ms);
    m_connectionTimer.start();
}

void ConnectSession::ConnectionTimerFired()
{
    // Expiry stops the timer so that it fires only once. It hides the identity, disables uploads,
    // deletes and set-up buttons, and clears the set-up read flag.
    m_expired = true;
    m_connectionTimer.stop();
    m_host->setSetupButtonsEnabled(false);
    m_view.identityVisible = false;
    m_view.deleteEnabled = {};
    m_host->clearSetupReadFlag();
    m_view.uploadEnabled = {};
    changed();
}

void ConnectSession::ClearIdentity()
{
    m_view.deleteEnabled = {};
    m_view.identityVisible = false;
    changed();
}

void ConnectSession::SwitchOff()
{
    // The off command is sent only while the instrument counts as connected.
    if (InstrumentConnected())
        Link().SendCommand(link::cmd::kOff, 0);
}

} // namespace vela::connect
