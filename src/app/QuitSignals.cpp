#include "app/QuitSignals.h"

#include "platform/engine/Log.h"

namespace {

// What a signal handler may touch: one flag, read by the frame.
volatile std::sig_atomic_t g_nSignal = 0;

void OnQuitSignal(int nSignal) { g_nSignal = nSignal; }

void Install(int nSignal, struct sigaction& old)
{
    sigaction(nSignal, nullptr, &old);
    if (old.sa_handler == SIG_IGN)
        return;  // started to ignore it (nohup, a background job): keep ignoring it
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the next one takes the default action: a stuck shutdown can be ended
    sigaction(nSignal, &action, nullptr);
}

}  // namespace

QuitSignals::QuitSignals(mg::Application& app) : m_App(app)
{
    g_nSignal = 0;
    Install(SIGINT, m_OldInterrupt);
    Install(SIGTERM, m_OldTerminate);
}

QuitSignals::~QuitSignals()
{
    sigaction(SIGINT, &m_OldInterrupt, nullptr);
    sigaction(SIGTERM, &m_OldTerminate, nullptr);
}

void QuitSignals::Run(mg::FramePhase)
{
    const int nSignal = g_nSignal;
    if (nSignal == 0 || m_bQuitSent)
        return;
    m_bQuitSent = true;
    mg::LogInfo("stopping on ", nSignal == SIGINT ? "SIGINT" : "SIGTERM");
    m_App.Quit(0);
}
