#pragma once
// Anything that wants the raw SDL events of a frame (input, the window itself) implements this and
// registers with the EventPump. SDL's own header stays out of here.
union SDL_Event;

namespace mg {

class SdlEventListener {
public:
    virtual ~SdlEventListener() = default;
    virtual void OnSdlEvent(const SDL_Event& event) = 0;
};

}  // namespace mg
