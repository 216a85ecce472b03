/*
 * Passes SDL events to registered listeners and remembers a quit request until it is cleared.
 */
#include "platform/window/EventPump.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace mg {

void EventPump::AddListener(SdlEventListener* listener)
{
    // Null and duplicates are ignored, so a listener gets each event once.
    if (listener && std::find(m_Listeners.begin(), m_Listeners.end(), listener) == m_Listeners.end())
        m_Listeners.push_back(listener);
}

void EventPump::RemoveListener(SdlEventListener* listener)
{
    // Nulling instead of erasing keeps the indexes valid when a callback removes a listener during
    // Poll.
    std::replace(m_Listeners.begin(), m_Listeners.end(), listener, static_cast<SdlEventListener*>(nullptr));
}

int EventPump::Poll()
{
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return 0;
    int count = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ++count;
        if (event.type == SDL_QUIT)
            m_QuitRequested = true;
        // Index loop: a callback may add listeners; removed ones are nulled and swept below.
        for (size_t i = 0; i < m_Listeners.size(); ++i) {
            if (m_Listeners[i])
                m_Listeners[i]->OnSdlEvent(event);
        }
    }
    // Safe to shrink the list only now, with no dispatch loop running over it.
    std::erase(m_Listeners, nullptr);
    return count;
}

}  // namespace mg
