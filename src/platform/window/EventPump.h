#pragma once
// Drains SDL's event queue once a frame and hands every event to the listeners, in the order they
// were added. Listeners may be added or removed from inside a callback.
#include "platform/window/SdlEventListener.h"

#include <vector>

namespace mg {

class EventPump {
public:
    void AddListener(SdlEventListener* listener);
    void RemoveListener(SdlEventListener* listener);

    // Returns the number of events handed out. Does nothing when SDL's event system is not running
    // (a headless run).
    int Poll();

    // The user closed the last window or the system asked the program to quit.
    bool QuitRequested() const { return m_QuitRequested; }
    void ClearQuitRequest() { m_QuitRequested = false; }

private:
    std::vector<SdlEventListener*> m_Listeners;
    bool m_QuitRequested = false;
};

}  // namespace mg
