#pragma once
// Keyboard, mouse, touch and game controllers as the game reads them: keys by SDL name, the named
// virtual buttons and axes, on-screen touch areas and window focus.
//
// Events (from SDL, from tests and automation, from a replay) queue up and take effect together in
// BeginFrame, which also clears last frame's down/up edges. Positions are on the 1280x720 canvas,
// y down; the window is fitted into it centred unless the renderer sets its own transform.
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/input/TouchArea.h"
#include "platform/window/SdlEventListener.h"

#include <glm/vec4.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mg {

struct Touch {
    int64_t id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // since last frame
    TouchPhase phase = TouchPhase::None;
};

class Input : public SdlEventListener {
public:
    static constexpr float kCanvasWidth = 1280.0f;
    static constexpr float kCanvasHeight = 720.0f;
    // The mouse's pointer id among fingers, when it drives touch areas.
    static constexpr int64_t kMousePointer = -1;
    // Controller sticks read 0 inside this much travel.
    static constexpr float kStickDeadZone = 0.2f;
    // Mouse look: an axis reads the mouse's speed in window pixels a second times this. Aiming that
    // turns 2 degrees a second at an axis of 1 then turns 0.15 degrees for each pixel moved, whatever
    // the frame rate.
    static constexpr float kDefaultMouseAxisScale = 0.075f;

    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- Feeding ---------------------------------------------------------------------------------
    void OnSdlEvent(const SDL_Event& event) override;
    void Inject(InputEvent event);
    void InjectKeyDown(std::string_view keyName);
    void InjectKeyUp(std::string_view keyName);
    void HoldAxis(std::string_view axis, float value);  // until ReleaseAxis; overrides devices
    void ReleaseAxis(std::string_view axis);
    void HoldButton(std::string_view button);
    void ReleaseButton(std::string_view button);
    void InjectTouchBegan(int64_t finger, glm::vec2 canvasPosition);
    void InjectTouchMoved(int64_t finger, glm::vec2 canvasPosition);
    void InjectTouchEnded(int64_t finger, glm::vec2 canvasPosition);
    // Holds a touch area's phase and value until the next hold (TouchArea::Hold).
    void HoldTouch(std::string_view area, TouchPhase phase, glm::vec2 value);
    // The wheel at a canvas position, in notches (positive away from the player).
    void InjectWheel(glm::vec2 canvasPosition, float notches);
    void InjectText(std::string utf8);
    void InjectComposition(std::string utf8);
    void InjectFocus(bool focused);

    // Applies everything queued since the last call. `deltaTime` (unscaled seconds) measures the
    // touch pad's speed.
    void BeginFrame(float deltaTime);
    // What the last BeginFrame applied, in order: the widget kit reads the wheel, typed text and
    // editing keys here, and a recording of a run keeps them.
    const std::vector<InputEvent>& FrameEvents() const { return m_FrameEvents; }
    // A replay feeds the recorded events and nothing else: while it runs, devices and scripts are
    // not heard, and Replay queues what they once sent.
    void SetReplaying(bool replaying) { m_Replaying = replaying; }
    void Replay(InputEvent event) { m_Queue.push_back(std::move(event)); }

    // --- Keys and virtual controls ----------------------------------------------------------------
    bool GetKey(std::string_view keyName) const;
    bool GetKeyDown(std::string_view keyName) const;  // pressed this frame
    bool GetKeyUp(std::string_view keyName) const;    // released this frame
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;
    bool GetButtonUp(std::string_view button) const;
    float GetAxis(std::string_view axis) const;

    const InputBindings& Bindings() const { return m_Bindings; }
    void SetButtonBinding(std::string name, ButtonBinding binding);
    void SetAxisBinding(std::string name, AxisBinding binding);
    float MouseAxisScale() const { return m_MouseAxisScale; }
    void SetMouseAxisScale(float scale) { m_MouseAxisScale = scale; }  // see kDefaultMouseAxisScale

    // --- Mouse ------------------------------------------------------------------------------------
    glm::vec2 MousePosition() const { return m_MousePosition; }
    glm::vec2 MouseDelta() const { return m_MouseDelta; }  // this frame, canvas pixels
    float MouseWheel() const { return m_Wheel; }           // this frame, notches
    bool GetMouseButton(MouseButton button) const;
    bool GetMouseButtonDown(MouseButton button) const;
    bool GetMouseButtonUp(MouseButton button) const;

    // Hides the cursor and reports relative motion (mouse aiming). While captured the mouse does not
    // drive touch areas.
    void SetCursorCaptured(bool captured);
    bool CursorCaptured() const { return m_CursorCaptured; }
    // Mouse look while a scene wants it: the cursor is captured now; Escape or losing focus lets it go
    // (the player can reach the menus and other windows), and a left click that lands on no widget
    // takes it back without counting as a click. Off lets it go for good. `captureNow` false turns it
    // on with the cursor left free, as Escape leaves it.
    void SetMouseLook(bool wanted, bool captureNow = true);
    bool MouseLook() const { return m_MouseLook; }

    // --- Touch ------------------------------------------------------------------------------------
    // Fingers down now or lifted this frame (the mouse is not among them).
    const std::vector<Touch>& Touches() const { return m_Touches; }

    // Adding a name that exists updates its kind and rectangle and returns the same area. The
    // returned reference lives until RemoveTouchArea.
    TouchArea& AddTouchArea(std::string name, TouchArea::Kind kind, TouchRect rect);
    void RemoveTouchArea(std::string_view name);
    void RemoveTouchAreas(const void* scope);
    TouchArea* FindTouchArea(std::string_view name) const;
    // None when the area does not exist.
    TouchPhase GetTouchPhase(std::string_view area) const;
    glm::vec2 GetTouchValue(std::string_view area) const;
    // Something drawn above the touch areas (a button, an overlay) claims touches that begin where
    // this returns true. With a blocker, fingers that began this frame go to the touch areas only when
    // its owner calls CaptureTouches, once its layout is the one it routes its own pointers with (so a
    // finger goes to a button or to a touch area, never both); without one, BeginFrame offers them.
    void SetTouchBlocker(std::function<bool(glm::vec2 canvasPosition)> blocker) { m_TouchBlocker = std::move(blocker); }
    void CaptureTouches();

    // --- Window -----------------------------------------------------------------------------------
    bool HasFocus() const { return m_HasFocus; }
    // Called from BeginFrame when focus is lost (false) or regained (true).
    using FocusListener = std::function<void(bool focused)>;
    int AddFocusListener(FocusListener listener);
    void RemoveFocusListener(int handle);

    // Window size in the units of SDL's mouse events; refits the canvas unless a transform was set.
    void SetWindowSize(int width, int height);
    // canvas = (window - offset) / scale.
    void SetCanvasTransform(float scale, glm::vec2 offset);
    glm::vec2 WindowToCanvas(glm::vec2 window) const;

    // Typed text and input-method compositions arrive only while text entry is on (a text field has
    // the focus). `windowRect` (x, y, width, height in window pixels; empty for none) is where the
    // input method's candidate window opens.
    void StartTextEntry(glm::vec4 windowRect);
    void StopTextEntry();

    // Opens SDL's game controller subsystem; controllers then arrive as device events. False (logged)
    // when SDL cannot.
    bool EnableControllers();

private:
    struct Pointer {
        int64_t id = 0;
        glm::vec2 position{0.0f}, framePosition{0.0f};
        bool began = false, released = false, releaseNextFrame = false;
        TouchPhase phase = TouchPhase::None;
    };
    struct VirtualButtonState {
        bool held = false, down = false, up = false;
    };
    struct ControllerState {
        float axes[static_cast<int>(ControllerAxis::Count)] = {};
        bool buttons[static_cast<int>(ControllerButton::Count)] = {};
    };
    struct SdlState;

    void Queue(InputEvent event);
    void OpenController(int deviceIndex);
    void CloseController(int64_t instance);
    void Apply(const InputEvent& event);
    // The event is for a pointer that was lifted this frame (it waits for the next).
    bool LiftedThisFrame(const InputEvent& event) const;
    void PointerDown(int64_t id, glm::vec2 position);
    void PointerMove(int64_t id, glm::vec2 position);
    void PointerUp(int64_t id, glm::vec2 position);
    void SetKey(const std::string& key, bool down);
    void SetMouseButton(int index, bool down, glm::vec2 position);
    void ReleaseEverything();
    void SetFocus(bool focused);
    void UpdatePointers();
    void FollowTouches(float deltaTime);
    void UpdateMouseLook();
    void UpdateVirtualButtons();
    void UpdateAxes(float deltaTime);
    bool KeyHeld(const std::string& normalisedKey) const;
    float ControllerAxisValue(ControllerAxis axis) const;
    bool ControllerButtonHeld(ControllerButton button) const;
    void WarnUnknown(std::string_view kind, std::string_view name) const;

    InputBindings m_Bindings;
    std::vector<InputEvent> m_Queue, m_FrameEvents;

    std::unordered_set<std::string> m_KeysHeld, m_KeysDown, m_KeysUp;
    std::map<std::string, VirtualButtonState, std::less<>> m_ButtonStates;
    std::map<std::string, float, std::less<>> m_AxisValues;
    std::map<std::string, float, std::less<>> m_HeldAxes;
    std::set<std::string, std::less<>> m_HeldButtons;
    std::map<int64_t, ControllerState> m_Controllers;

    glm::vec2 m_MousePosition{0.0f}, m_MouseDelta{0.0f};
    float m_Wheel = 0;
    bool m_MouseHeld[3] = {}, m_MouseDown[3] = {}, m_MouseUp[3] = {};
    bool m_CursorCaptured = false;
    bool m_MouseLook = false;
    bool m_Replaying = false;
    bool m_SwallowLeftClick = false;  // the click that took the cursor back, until it is released
    float m_MouseAxisScale = kDefaultMouseAxisScale;

    std::vector<Pointer> m_Pointers;
    std::vector<Touch> m_Touches;
    std::vector<std::unique_ptr<TouchArea>> m_TouchAreas;
    std::function<bool(glm::vec2)> m_TouchBlocker;

    bool m_HasFocus = true;
    std::vector<std::pair<int, FocusListener>> m_FocusListeners;
    int m_NextFocusHandle = 1;

    glm::vec2 m_WindowSize{kCanvasWidth, kCanvasHeight};
    float m_CanvasScale = 1.0f;
    glm::vec2 m_CanvasOffset{0.0f};
    bool m_CustomCanvasTransform = false;

    std::unique_ptr<SdlState> m_Sdl;
    mutable std::set<std::string, std::less<>> m_Warned;
};

// Key names compare lower-case: "Left Shift" and "left shift" are one key.
std::string NormaliseKeyName(std::string_view keyName);
// A key SDL knows by this name ("Space", "Q", "Keypad Enter"), in any case.
bool IsKeyName(std::string_view keyName);

}  // namespace mg
