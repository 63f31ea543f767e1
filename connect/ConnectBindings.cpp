// The Connect window's bindings: its host of the session over the program's windows.
#include "connect/TConnect.h"
#include "connect/WindowConnectHost.h"

namespace vela::connect {

TConnect::~TConnect()
{
    // The global is cleared only while it still points at this window, so any other instance
    // stored there is left in place.
    if (::Connect == this)
        ::Connect = nullptr;
}

void TConnect::makeHost()
{
    m_host = std::make_unique<WindowConnectHost>(m_session);
    m_session.setHost(m_host.get());
}

void TConnect::bindPreferences(service::TPreferences* preferences, service::TVelaLiteSetup* setup)
{
    // Bound when a window is passed in or the global ::Preferences is set. The two callbacks are
    // installed only when prefs() finds a preferences object.
    m_host->preferencesBound = preferences || ::Preferences;
    m_host->preferencesWindow = preferences;
    m_host->setupWindow = setup;
    m_preferencesBound = true;
    if (service::TPreferences* p = m_host->prefs()) {
        p->setConnectionExpired([this] { return expired(); });
        // Restarting from preferences always uses 60000 ms.
        p->setRestartConnectionTimer([this] { m_session.RestartConnectionTimer(60000); });
    }
}

void TConnect::bindResultsChart()
{
    m_host->chartBound = true;
}

void TConnect::bindAnalysisSheet(sheets::TfrmPFSheet* sheet)
{
    m_host->sheetBound = true;
    m_host->sheetWindow = sheet;
}

} // namespace vela::connect
