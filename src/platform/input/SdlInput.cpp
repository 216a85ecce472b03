// Everything of Input that touches SDL: event translation, controllers, relative mouse mode. Every
// device the player has reaches the game through here, as one InputEvent stream.
#include "platform/engine/Log.h"
#include "platform/input/Input.h"

#include <SDL.h>

namespace mg {

// OnSdlEvent copies SDL's axis and button numbers into InputEvent::code unchanged, so these enums
// must keep SDL's values. The asserts pin the two ends of each run; a swap inside a run would
// still compile.
static_assert(static_cast<int>(ControllerAxis::LeftX) == SDL_CONTROLLER_AXIS_LEFTX);
static_assert(static_cast<int>(ControllerAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
static_assert(static_cast<int>(ControllerButton::A) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(ControllerButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

// Keyed by joystick instance ID, the number that axis, button and removal events carry. The map
// owns its handles: CloseController or the destructor closes them.
struct Input::SdlState {
    bool controllerSubsystem = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
};

Input::Input() : m_Bindings(), m_Sdl(std::make_unique<SdlState>())
{
    // The range-for binds to a member of the temporary InputBindings, which keeps the whole
    // temporary alive, so name and b stay valid through the loop.
    for (auto& [name, b] : DefaultInputBindings().buttons)
        SetButtonBinding(name, b);
    for (auto& [name, b] : DefaultInputBindings().axes)
        SetAxisBinding(name, b);
}

Input::~Input()
{
    // Handles are closed before the subsystem behind them shuts down. The quit pairs with the one
    // successful init in EnableControllers.
    for (auto& [id, controller] : m_Sdl->controllers)
        SDL_GameControllerClose(controller);
    if (m_Sdl->controllerSubsystem)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Input::EnableControllers()
{
    // SDL counts subsystem inits, so a second one would need a second quit. Returning early keeps
    // the count at the one the destructor undoes.
    if (m_Sdl->controllerSubsystem)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        LogWarn("input: game controllers unavailable: ", SDL_GetError());
        return false;
    }
    m_Sdl->controllerSubsystem = true;
    return true;
}

void Input::SetCursorCaptured(bool captured)
{
    if (m_CursorCaptured == captured)
        return;
    m_CursorCaptured = captured;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0)
        LogWarn("input: cursor capture unavailable: ", SDL_GetError());
    // A drag in progress cannot continue without a cursor position.
    if (captured)
        Queue({InputEvent::Type::PointerUp, {}, kMousePointer, 0, m_MousePosition});
}

void Input::StartTextEntry(glm::vec4 windowRect)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    // An empty rectangle leaves the input method's text area as it was; text input still starts.
    if (windowRect.z > 0 && windowRect.w > 0) {
        SDL_Rect rect{int(windowRect.x), int(windowRect.y), int(windowRect.z), int(windowRect.w)};
        SDL_SetTextInputRect(&rect);
    }
    SDL_StartTextInput();
}

void Input::StopTextEntry()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_StopTextInput();
}

namespace {

int MouseButtonIndex(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return static_cast<int>(MouseButton::Left);
    case SDL_BUTTON_RIGHT: return static_cast<int>(MouseButton::Right);
    case SDL_BUTTON_MIDDLE: return static_cast<int>(MouseButton::Middle);
    default: return -1;
    }
}

// Alt+Enter belongs to the window (full screen): it must not also press Return in the game.
bool IsWindowKey(const SDL_Keysym& key)
{
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

}  // namespace

bool IsKeyName(std::string_view keyName)
{
    // A string_view need not end in a null character, which SDL's C string parameter requires,
    // hence the copy.
    return !keyName.empty() && SDL_GetKeyFromName(std::string(keyName).c_str()) != SDLK_UNKNOWN;
}

void Input::OpenController(int deviceIndex)
{
    if (!m_Sdl->controllerSubsystem)
        return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        LogWarn("input: cannot open controller ", deviceIndex, ": ", SDL_GetError());
        return;
    }
    // Later events name the joystick instance, not the device index.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // SDL counts opens of the same device, so opening a controller again returns the same handle
    // with one more reference. The close gives back that extra reference and leaves the mapped
    // handle usable.
    if (!m_Sdl->controllers.emplace(id, c).second)
        SDL_GameControllerClose(c);  // already open
    else
        LogInfo("input: controller connected: ", SDL_GameControllerName(c));
}

void Input::CloseController(int64_t instance)
{
    auto it = m_Sdl->controllers.find(static_cast<SDL_JoystickID>(instance));
    if (it == m_Sdl->controllers.end())
        return;
    SDL_GameControllerClose(it->second);
    m_Sdl->controllers.erase(it);
}

void Input::OnSdlEvent(const SDL_Event& e)
{
    using T = InputEvent::Type;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const char* name = SDL_GetKeyName(e.key.keysym.sym);
        // The Alt+Enter filter applies to key-down alone. If Return goes down, then Alt, then
        // Return comes up, the release must still be queued or Return would stay held.
        if (!name || !*name || (e.type == SDL_KEYDOWN && IsWindowKey(e.key.keysym)))
            return;
        const T type = e.type == SDL_KEYUP ? T::KeyUp : e.key.repeat ? T::KeyRepeat : T::KeyDown;
        Queue({type, NormaliseKeyName(name)});
        return;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID)
            return;
        // A flipped wheel reports the opposite sign, so negating it restores "positive away from
        // the player". A purely horizontal scroll gives 0 here and queues nothing.
        const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
        if (notches != 0)
            Queue({T::Wheel, {}, 0, 0, WindowToCanvas({float(e.wheel.mouseX), float(e.wheel.mouseY)}), notches});
        return;
    }
    case SDL_TEXTINPUT: Queue({T::Text, e.text.text}); return;
    case SDL_TEXTEDITING: Queue({T::Composition, e.edit.text}); return;
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return;  // the finger events already carry it
        InputEvent ev{T::MouseMove, {}, 0, 0, WindowToCanvas({float(e.motion.x), float(e.motion.y)})};
        // A delta is a distance, so it is scaled but takes no offset: at a scale of 1.5, 30 window
        // pixels become 20 canvas units.
        ev.delta = glm::vec2(float(e.motion.xrel), float(e.motion.yrel)) / m_CanvasScale;
        Queue(std::move(ev));
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes up from touches are dropped, because the finger events below
        // already report the same tap. Buttons without a MouseButton value come back as -1 and are
        // dropped too.
        if (const int index = MouseButtonIndex(e.button.button); e.button.which != SDL_TOUCH_MOUSEID && index >= 0)
            Queue({e.type == SDL_MOUSEBUTTONDOWN ? T::MouseButtonDown : T::MouseButtonUp,
                   {},
                   0,
                   index,
                   WindowToCanvas({float(e.button.x), float(e.button.y)})});
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // SDL gives finger positions as fractions of the window, so they are multiplied by its
        // size first: (0.5, 0.25) in a 1280x720 window is (640, 180) before WindowToCanvas.
        Queue({e.type == SDL_FINGERDOWN ? T::PointerDown
               : e.type == SDL_FINGERUP ? T::PointerUp
                                        : T::PointerMove,
               {},
               e.tfinger.fingerId,
               0,
               WindowToCanvas(glm::vec2(e.tfinger.x, e.tfinger.y) * m_WindowSize)});
        return;
    case SDL_CONTROLLERAXISMOTION:
        Queue({T::ControllerAxis, {}, e.caxis.which, e.caxis.axis, {}, float(e.caxis.value) / 32767.0f});
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        Queue({e.type == SDL_CONTROLLERBUTTONDOWN ? T::ControllerButtonDown : T::ControllerButtonUp,
               {},
               e.cbutton.which,
               e.cbutton.button});
        return;
    // Here "which" is a device index, while in the removal event it is an instance ID; the two are
    // not interchangeable.
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED:
        // The queued event carries just the ID, so the handle can be closed now even though the
        // queue is applied later.
        Queue({T::ControllerRemoved, {}, e.cdevice.which});
        CloseController(e.cdevice.which);
        return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            Queue({T::FocusLost});
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            Queue({T::FocusGained});
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            SetWindowSize(e.window.data1, e.window.data2);
        return;
    case SDL_APP_WILLENTERBACKGROUND: Queue({T::FocusLost}); return;
    case SDL_APP_DIDENTERFOREGROUND: Queue({T::FocusGained}); return;
    default: return;
    }
}

}  // namespace mg
