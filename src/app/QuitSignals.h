#pragma once
// SIGINT and SIGTERM (Ctrl+C in the terminal, `kill`, a desktop session ending) end the game the way
// the window's close button does: the frame in progress finishes, the loop stops and the program shuts
// down normally, saving first when a save is due. A second signal while it shuts down ends it at once.
//
// Made before SDL starts, so SDL leaves these handlers alone and does not install its own.
#include "platform/engine/Application.h"

#include <csignal>

class QuitSignals : public mg::FrameSystem {
public:
    explicit QuitSignals(mg::Application& app);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    void Run(mg::FramePhase phase) override;

private:
    mg::Application& m_App;
    struct sigaction m_OldInterrupt {};
    struct sigaction m_OldTerminate {};
    bool m_bQuitSent = false;
};
