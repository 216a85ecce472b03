/*
 * Turns queued input events into one steady picture per frame. The feeding methods append to
 * m_Queue; BeginFrame clears the previous frame's edges, applies the queue in order, then derives
 * mouse look, pointer phases, touch areas, virtual buttons and axes, with later steps reading what
 * earlier ones settled. Raw key and button state, the pointer list and the cursor's captured flag
 * are shared by these steps, so their order matters. The left mouse button also acts as a pointer
 * while the cursor is free, which lets it drive touch areas like a finger. Bindings and key events
 * use one lower-case spelling, so lookups are plain string matches.
 */
#include "platform/input/Input.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace mg {

namespace {

// NaN and infinity become 0 first, because std::clamp would let a NaN through and it would then
// spread into the axis sums.
float Clamp1(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

// Key names are lowered once, when the binding is stored, so the per-frame KeyHeld lookups need no
// conversion.
ButtonBinding Normalised(ButtonBinding b)
{
    for (auto& key : b.keys)
        key = NormaliseKeyName(key);
    return b;
}

// An unused side may stay empty: KeyHeld reports an empty name as not held, so an axis can have a
// single key.
AxisBinding Normalised(AxisBinding b)
{
    b.negativeKey = NormaliseKeyName(b.negativeKey);
    b.positiveKey = NormaliseKeyName(b.positiveKey);
    return b;
}

}  // namespace

std::string NormaliseKeyName(std::string_view keyName)
{
    std::string out(keyName);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // non-ASCII UTF-8 bytes are where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// --- Feeding ---------------------------------------------------------------------------------------

void Input::Queue(InputEvent event)
{
    // During a replay the event is dropped here. Replay and the events BeginFrame puts off push to
    // m_Queue directly, so they are not affected.
    if (!m_Replaying)
        m_Queue.push_back(std::move(event));
}

void Input::Inject(InputEvent event)
{
    using T = InputEvent::Type;
    // Axis, button and touch area names and typed text keep their case; key names alone are
    // folded, to match the names in the bindings.
    if (event.type == T::KeyDown || event.type == T::KeyUp || event.type == T::KeyRepeat)
        event.name = NormaliseKeyName(event.name);
    Queue(std::move(event));
}

void Input::InjectKeyDown(std::string_view keyName) { Inject({InputEvent::Type::KeyDown, std::string(keyName)}); }
void Input::InjectKeyUp(std::string_view keyName) { Inject({InputEvent::Type::KeyUp, std::string(keyName)}); }

// The value is clamped to -1..1 when Apply runs, so holding 3 reads as 1. The axis needs no
// binding.
void Input::HoldAxis(std::string_view axis, float value)
{
    InputEvent e{InputEvent::Type::HoldAxis, std::string(axis)};
    e.value = value;
    Queue(std::move(e));
}

void Input::ReleaseAxis(std::string_view axis) { Queue({InputEvent::Type::ReleaseAxis, std::string(axis)}); }
void Input::HoldButton(std::string_view button) { Queue({InputEvent::Type::HoldButton, std::string(button)}); }
void Input::ReleaseButton(std::string_view button) { Queue({InputEvent::Type::ReleaseButton, std::string(button)}); }

// The initialisers are positional: type, name, id, code, position. A finger has no name and no
// code, hence the empty and zero entries.
void Input::InjectTouchBegan(int64_t finger, glm::vec2 p) { Queue({InputEvent::Type::PointerDown, {}, finger, 0, p}); }
void Input::InjectTouchMoved(int64_t finger, glm::vec2 p) { Queue({InputEvent::Type::PointerMove, {}, finger, 0, p}); }
void Input::InjectTouchEnded(int64_t finger, glm::vec2 p) { Queue({InputEvent::Type::PointerUp, {}, finger, 0, p}); }

// The phase travels as an integer in the event's code and the value in its position; Apply turns
// them back.
void Input::HoldTouch(std::string_view area, TouchPhase phase, glm::vec2 value)
{
    Queue({InputEvent::Type::HoldTouch, std::string(area), 0, static_cast<int32_t>(phase), value});
}

// Apply sums the notches alone; the position is for whoever reads the event from FrameEvents.
void Input::InjectWheel(glm::vec2 canvasPosition, float notches)
{
    Queue({InputEvent::Type::Wheel, {}, 0, 0, canvasPosition, notches});
}

void Input::InjectText(std::string utf8) { Queue({InputEvent::Type::Text, std::move(utf8)}); }
void Input::InjectComposition(std::string utf8) { Queue({InputEvent::Type::Composition, std::move(utf8)}); }

// Focus changes go through the queue like other input, so they keep their place among key and
// pointer events and listeners run inside BeginFrame.
void Input::InjectFocus(bool focused)
{
    Queue({focused ? InputEvent::Type::FocusGained : InputEvent::Type::FocusLost});
}

// --- The frame -------------------------------------------------------------------------------------

void Input::BeginFrame(float deltaTime)
{
    // Only edges and per-frame sums are reset. Held keys and buttons carry over until their
    // release arrives.
    m_KeysDown.clear();
    m_KeysUp.clear();
    std::fill(std::begin(m_MouseDown), std::end(m_MouseDown), false);
    std::fill(std::begin(m_MouseUp), std::end(m_MouseUp), false);
    m_MouseDelta = glm::vec2(0.0f);
    m_Wheel = 0;

    // Fingers lifted last frame are gone; a tap that began and ended within one frame ends now, so
    // its began phase was seen.
    std::erase_if(m_Pointers, [](const Pointer& p) { return p.released; });
    // This must follow the erase above: a pointer marked released here has to stay through this
    // frame to report Ended. Resetting framePosition makes the frame's movement simply position
    // minus framePosition.
    for (Pointer& p : m_Pointers) {
        p.began = false;
        p.framePosition = p.position;
        if (p.releaseNextFrame) {
            p.released = true;
            p.releaseNextFrame = false;
        }
    }

    // Swapping before applying leaves m_Queue empty, so anything queued while events are applied,
    // say by a focus listener, waits for the next frame and does not disturb the loop below.
    m_FrameEvents.clear();
    m_FrameEvents.swap(m_Queue);
    // A pointer lifted this frame can begin again only in the next one: a press right after a release
    // (the stick let go, the fire button taken at once) waits a frame instead of being lost. What
    // waits leaves this frame's record and opens the next frame's.
    size_t kept = 0;
    for (InputEvent& e : m_FrameEvents) {
        if (LiftedThisFrame(e)) {
            m_Queue.push_back(std::move(e));
            continue;
        }
        // Apply comes before the move because it still reads the event's name and position.
        Apply(e);
        // Until an event is put off, the slot and the event are the same object; moving it onto
        // itself could lose its strings.
        if (&m_FrameEvents[kept] != &e)
            m_FrameEvents[kept] = std::move(e);
        ++kept;
    }
    // Cuts off the moved-from leftovers, so FrameEvents holds exactly what was applied, in order.
    m_FrameEvents.resize(kept);

    // Mouse look goes first because it may remove the click that the steps below would otherwise
    // react to. Pointer phases must be set before areas follow them. Following comes before
    // capturing, since FollowTouches releases an area whose pointer began this frame and would
    // undo a fresh capture.
    UpdateMouseLook();
    UpdatePointers();
    FollowTouches(deltaTime);
    if (!m_TouchBlocker)
        CaptureTouches();
    UpdateVirtualButtons();
    UpdateAxes(deltaTime);
}

// Later events of a lifted pointer are held back too, so a down and its moves stay in order. With
// down, up, down queued for one finger in frame 1, the second down waits through frame 1 (Began)
// and frame 2 (Ended) and is applied in frame 3, once the old entry is erased. A left click counts
// only while the cursor is free, as a captured mouse has no pointer. Mouse moves are not held
// back.
bool Input::LiftedThisFrame(const InputEvent& e) const
{
    using T = InputEvent::Type;
    int64_t id = 0;
    if (e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp)
        id = e.id;
    else if ((e.type == T::MouseButtonDown || e.type == T::MouseButtonUp) &&
             e.code == static_cast<int>(MouseButton::Left) && !m_CursorCaptured)
        id = kMousePointer;
    else
        return false;
    return std::any_of(m_Pointers.begin(), m_Pointers.end(),
                       [id](const Pointer& p) { return p.id == id && (p.released || p.releaseNextFrame); });
}

// Acts at once, not through the queue. Without focus the cursor stays free even when capture is
// asked for, and a later click can take it.
void Input::SetMouseLook(bool wanted, bool captureNow)
{
    m_MouseLook = wanted;
    m_SwallowLeftClick = false;
    SetCursorCaptured(wanted && captureNow && m_HasFocus);
}

void Input::UpdateMouseLook()
{
    const int left = static_cast<int>(MouseButton::Left);
    // Runs before the early returns, so the swallowed click ends with its release even if mouse
    // look was turned off meanwhile.
    if (!m_MouseHeld[left])
        m_SwallowLeftClick = false;
    if (!m_MouseLook)
        return;
    // While captured, a click is an ordinary game click, so nothing below applies. Escape is
    // tested on its press edge, under its normalised name.
    if (m_CursorCaptured) {
        if (!m_HasFocus || m_KeysDown.count("escape"))
            SetCursorCaptured(false);
        return;
    }
    // Taking the cursor back needs focus, a fresh left press and a spot the blocker does not
    // claim, so a click on a widget stays the widget's.
    if (!m_HasFocus || !m_MouseDown[left] || (m_TouchBlocker && m_TouchBlocker(m_MousePosition)))
        return;
    // A press on a movement stick is the stick's: with the cursor free, the mouse drives it as a thumb.
    for (const auto& area : m_TouchAreas)
        if (area->Enabled() && area->GetKind() == TouchArea::Kind::Joystick && area->Rect().Contains(m_MousePosition))
            return;
    SetCursorCaptured(true);
    // This click only brings the aim back: no widget, touch area or fire button hears it.
    std::erase_if(m_Pointers, [](const Pointer& p) { return p.id == kMousePointer; });
    m_MouseDown[left] = false;
    m_SwallowLeftClick = true;
}

// Updates raw state only; virtual buttons, axes and phases are worked out after the whole queue is
// in. Ids and codes may come from devices, scripts or a replay, so codes are range-checked before
// they index arrays.
void Input::Apply(const InputEvent& e)
{
    using T = InputEvent::Type;
    switch (e.type) {
    case T::KeyDown:
    case T::KeyUp: SetKey(e.name, e.type == T::KeyDown); break;
    case T::Wheel:
        // The wheel is a running sum, so one NaN or infinite event would spoil the whole frame's
        // value.
        if (std::isfinite(e.value))
            m_Wheel += e.value;
        break;
    case T::KeyRepeat:
    case T::Text:
    case T::Composition: break;  // read from FrameEvents by whoever edits text
    case T::MouseMove:
        m_MousePosition = e.position;
        // Several moves in a frame add up: (3, 0) and (2, 1) give a delta of (5, 1). The position
        // simply takes the latest.
        m_MouseDelta += e.delta;
        if (m_MouseHeld[0] && !m_CursorCaptured)
            PointerMove(kMousePointer, e.position);
        break;
    case T::MouseButtonDown:
    case T::MouseButtonUp: SetMouseButton(e.code, e.type == T::MouseButtonDown, e.position); break;
    case T::PointerDown: PointerDown(e.id, e.position); break;
    case T::PointerMove: PointerMove(e.id, e.position); break;
    case T::PointerUp: PointerUp(e.id, e.position); break;
    case T::ControllerAxis:
        // The first event from an unknown id creates its state, with the other axes at 0 and
        // buttons up.
        if (e.code >= 0 && e.code < static_cast<int>(ControllerAxis::Count))
            m_Controllers[e.id].axes[e.code] = Clamp1(e.value);
        break;
    case T::ControllerButtonDown:
    case T::ControllerButtonUp:
        if (e.code >= 0 && e.code < static_cast<int>(ControllerButton::Count))
            m_Controllers[e.id].buttons[e.code] = e.type == T::ControllerButtonDown;
        break;
    case T::ControllerRemoved: m_Controllers.erase(e.id); break;
    case T::HoldAxis: m_HeldAxes[e.name] = Clamp1(e.value); break;
    case T::ReleaseAxis:
        if (auto it = m_HeldAxes.find(e.name); it != m_HeldAxes.end())
            m_HeldAxes.erase(it);
        break;
    case T::HoldButton: m_HeldButtons.insert(e.name); break;
    case T::ReleaseButton:
        if (auto it = m_HeldButtons.find(e.name); it != m_HeldButtons.end())
            m_HeldButtons.erase(it);
        break;
    case T::HoldTouch:
        // The clamp keeps an out-of-range code from becoming an arbitrary phase: 9 turns into 3,
        // -5 into -1.
        if (TouchArea* area = FindTouchArea(e.name))
            area->Hold(static_cast<TouchPhase>(std::clamp(e.code, -1, 3)), e.position);
        else
            WarnUnknown("touch area", e.name);
        break;
    case T::FocusLost:
    case T::FocusGained: SetFocus(e.type == T::FocusGained); break;
    }
}

// Edges come from real changes of the held set: a second down for a held key or an up for one not
// held adds none. A press and release in one frame leaves the key in both m_KeysDown and m_KeysUp
// but not held, which UpdateVirtualButtons reads as a tap.
void Input::SetKey(const std::string& key, bool down)
{
    if (key.empty())
        return;
    if (down) {
        if (m_KeysHeld.insert(key).second)
            m_KeysDown.insert(key);
    } else if (m_KeysHeld.erase(key) > 0) {
        m_KeysUp.insert(key);
    }
}

void Input::SetMouseButton(int index, bool down, glm::vec2 position)
{
    if (index < 0 || index >= 3)
        return;
    // The position is taken even when the button state does not change; a repeated down or up then
    // stops at the next test and makes no edge.
    m_MousePosition = position;
    if (m_MouseHeld[index] == down)
        return;
    m_MouseHeld[index] = down;
    (down ? m_MouseDown : m_MouseUp)[index] = true;
    if (index == static_cast<int>(MouseButton::Left) && !m_CursorCaptured) {
        if (down)
            PointerDown(kMousePointer, position);
        else
            PointerUp(kMousePointer, position);
    }
}

// There is at most one entry per id. An entry already lifted is left alone, so its Ended phase is
// not lost.
void Input::PointerDown(int64_t id, glm::vec2 position)
{
    auto it = std::find_if(m_Pointers.begin(), m_Pointers.end(), [&](const Pointer& p) { return p.id == id; });
    if (it != m_Pointers.end()) {
        if (!it->released && !it->releaseNextFrame)
            it->position = position;  // a repeated down reads as a move
        return;
    }
    Pointer p;
    p.id = id;
    p.position = p.framePosition = position;
    p.began = true;
    m_Pointers.push_back(p);
}

// Moves for an unknown id do nothing; a pointer exists only from its down to its release.
void Input::PointerMove(int64_t id, glm::vec2 position)
{
    for (Pointer& p : m_Pointers)
        if (p.id == id && !p.released && !p.releaseNextFrame)
            p.position = position;
}

void Input::PointerUp(int64_t id, glm::vec2 position)
{
    for (Pointer& p : m_Pointers) {
        if (p.id != id || p.released || p.releaseNextFrame)
            continue;
        p.position = position;
        // Began and Ended cannot share a frame. A tap wholly inside frame 5 reads Began in 5,
        // Ended in 6 and is gone in 7; a finger that was already down ends in the same frame.
        if (p.began)
            p.releaseNextFrame = true;
        else
            p.released = true;
    }
}

// Lets go of what devices hold, leaving up edges for keys and mouse buttons so that the game sees
// normal releases. Holds set by HoldAxis and HoldButton stay until their own release.
void Input::ReleaseEverything()
{
    for (const std::string& key : m_KeysHeld)
        m_KeysUp.insert(key);
    m_KeysHeld.clear();
    for (int i = 0; i < 3; ++i)
        if (m_MouseHeld[i]) {
            m_MouseHeld[i] = false;
            m_MouseUp[i] = true;
        }
    // PointerUp changes flags but never the vector's size, so this loop stays valid. Controllers
    // are then dropped whole; the next event from one creates its state afresh.
    for (Pointer& p : m_Pointers)
        PointerUp(p.id, p.position);
    m_Controllers.clear();
}

void Input::SetFocus(bool focused)
{
    // Repeats are ignored, so listeners hear changes only. Input is released before they are
    // called, so they already see the keys up.
    if (m_HasFocus == focused)
        return;
    m_HasFocus = focused;
    // Releases made while another window has focus never reach us: let go of everything now rather
    // than leave a key or a finger stuck down.
    if (!focused)
        ReleaseEverything();
    const auto listeners = m_FocusListeners;  // a listener may remove itself
    for (const auto& [handle, listener] : listeners)
        if (std::any_of(m_FocusListeners.begin(), m_FocusListeners.end(),
                        [h = handle](const auto& l) { return l.first == h; }))
            listener(focused);
}

void Input::UpdatePointers()
{
    m_Touches.clear();
    for (Pointer& p : m_Pointers) {
        // The order sets the priority: a finger that lands and moves in one frame reads Began, and
        // one that moves and lifts reads Ended, with its last movement still in the delta.
        if (p.began)
            p.phase = TouchPhase::Began;
        else if (p.released)
            p.phase = TouchPhase::Ended;
        else
            p.phase = p.position != p.framePosition ? TouchPhase::Moved : TouchPhase::Stationary;
        if (p.id != kMousePointer)
            m_Touches.push_back({p.id, p.position, p.position - p.framePosition, p.phase});
    }
}

// Passes the finger's movement to the area that captured it. Areas under HoldTouch are skipped, so
// a script's value is not overwritten, and an area whose pointer has vanished is released.
void Input::FollowTouches(float deltaTime)
{
    auto findPointer = [this](int64_t id) -> const Pointer* {
        for (const Pointer& p : m_Pointers)
            if (p.id == id)
                return &p;
        return nullptr;
    };
    for (auto& area : m_TouchAreas) {
        if (!area->Enabled() || !area->HasFinger() || area->Held())
            continue;
        // A pointer that began this frame under the same id (the mouse pressed again) is a new touch.
        const Pointer* p = findPointer(area->Finger());
        if (p && !p->began)
            area->Follow(p->phase, p->position, p->position - p->framePosition, deltaTime);
        else
            area->Release();
    }
}

// Only fingers that began this frame are offered, so one that starts outside and slides in
// captures nothing. Where areas overlap, the one added first wins, and an area takes one finger at
// a time.
void Input::CaptureTouches()
{
    for (const Pointer& p : m_Pointers) {
        if (!p.began)
            continue;
        // A finger already captured is passed over, so calling this again in the same frame cannot
        // give it to a second area.
        const bool claimed = std::any_of(m_TouchAreas.begin(), m_TouchAreas.end(),
                                         [&](const auto& a) { return a->HasFinger() && a->Finger() == p.id; });
        if (claimed || (m_TouchBlocker && m_TouchBlocker(p.position)))
            continue;
        for (auto& area : m_TouchAreas)
            if (area->Enabled() && !area->HasFinger() && !area->Held() && area->Rect().Contains(p.position)) {
                area->Capture(p.id, p.position);
                break;
            }
    }
}

bool Input::KeyHeld(const std::string& key) const { return !key.empty() && m_KeysHeld.count(key) > 0; }

// With several controllers the largest deflection wins and keeps its sign: -0.8 and 0.5 give -0.8.
// With none connected the result is 0.
float Input::ControllerAxisValue(ControllerAxis axis) const
{
    const int index = static_cast<int>(axis);
    if (index < 0 || index >= static_cast<int>(ControllerAxis::Count))
        return 0;
    float best = 0;
    for (const auto& [id, c] : m_Controllers)
        if (std::fabs(c.axes[index]) > std::fabs(best))
            best = c.axes[index];
    return best;
}

bool Input::ControllerButtonHeld(ControllerButton button) const
{
    const int index = static_cast<int>(button);
    if (index < 0 || index >= static_cast<int>(ControllerButton::Count))
        return false;
    return std::any_of(m_Controllers.begin(), m_Controllers.end(),
                       [&](const auto& c) { return c.second.buttons[index]; });
}

void Input::UpdateVirtualButtons()
{
    // Edges belong to the button as a whole: pressing a second bound key while the first is held
    // gives no new down. A tap within one frame sets down and up together with held false, so a
    // quick press is not missed at a low frame rate.
    auto update = [this](const std::string& name, bool held, bool tapped) {
        VirtualButtonState& s = m_ButtonStates[name];
        const bool prev = s.held;
        s.held = held;
        s.down = (held && !prev) || (!held && tapped);
        s.up = (!held && prev) || (!held && tapped);
    };
    for (const auto& [name, b] : m_Bindings.buttons) {
        bool held = m_HeldButtons.count(name) > 0;
        bool tapped = false;
        for (const std::string& key : b.keys) {
            held = held || KeyHeld(key);
            tapped = tapped || (m_KeysDown.count(key) && m_KeysUp.count(key));
        }
        for (MouseButton mb : b.mouseButtons) {
            const int i = static_cast<int>(mb);
            held = held || m_MouseHeld[i];
            tapped = tapped || (m_MouseDown[i] && m_MouseUp[i]);
        }
        // These bindings count only under mouse look's captured cursor, and the left button is
        // left out until the click that captured it is released.
        if (m_CursorCaptured)
            for (MouseButton mb : b.capturedMouseButtons) {
                const int i = static_cast<int>(mb);
                if (mb == MouseButton::Left && m_SwallowLeftClick)
                    continue;
                held = held || m_MouseHeld[i];
                tapped = tapped || (m_MouseDown[i] && m_MouseUp[i]);
            }
        // Controllers keep just their latest state, so they add to held but not to tapped. A
        // trigger counts as pressed above half travel.
        for (ControllerButton cb : b.controllerButtons)
            held = held || ControllerButtonHeld(cb);
        if (b.trigger != ControllerAxis::None)
            held = held || ControllerAxisValue(b.trigger) > 0.5f;
        update(name, held, tapped);
    }
    // A script may hold a name that has no binding; it still needs a state for GetButton to find.
    for (const std::string& name : m_HeldButtons)
        if (!m_Bindings.buttons.count(name))
            update(name, true, false);
    for (auto& [name, s] : m_ButtonStates)
        if (!m_Bindings.buttons.count(name) && !m_HeldButtons.count(name) && (s.held || s.down))
            update(name, false, false);
}

// Mouse movement becomes a speed: 10 canvas pixels at a canvas scale of 1.5 over 0.02 s is 750
// window pixels a second, which the default scale of 0.075 turns into 56.25. A zero or non-finite
// deltaTime gives 0 rather than a division by zero.
void Input::UpdateAxes(float deltaTime)
{
    // Window pixels, so the aim does not speed up in a smaller window.
    const glm::vec2 mouseSpeed = deltaTime > 0 && std::isfinite(deltaTime) && m_CursorCaptured
                                     ? m_MouseDelta * m_CanvasScale / deltaTime
                                     : glm::vec2(0.0f);
    for (const auto& [name, b] : m_Bindings.axes) {
        float value = 0;
        if (KeyHeld(b.positiveKey))
            value += 1;
        if (KeyHeld(b.negativeKey))
            value -= 1;
        if (b.controllerAxis != ControllerAxis::None) {
            float stick = ControllerAxisValue(b.controllerAxis);
            const float magnitude = std::fabs(stick);
            // The travel past the dead zone is stretched back to the full range, so the axis
            // starts from 0 without a jump: 0.2 gives 0, 0.6 gives 0.5, -0.6 gives -0.5 and 1
            // gives 1.
            stick = magnitude <= kStickDeadZone
                        ? 0
                        : std::copysign((magnitude - kStickDeadZone) / (1 - kStickDeadZone), stick);
            value += b.invertController ? -stick : stick;
        }
        // Keys and stick together cannot pass 1. The mouse is added after the clamp because its
        // speed has to go beyond that for quick turns; y is negated since canvas y points down.
        value = Clamp1(value);
        if (m_CursorCaptured && b.mouseAxis != MouseAxis::None)
            value += (b.mouseAxis == MouseAxis::X ? mouseSpeed.x : -mouseSpeed.y) * m_MouseAxisScale;
        m_AxisValues[name] = value;
    }
    // A name that was held but never bound falls back to 0 here. This must come before the loop
    // below, which puts back the values still held.
    for (auto& [name, value] : m_AxisValues)
        if (!m_Bindings.axes.count(name))
            value = 0;
    // Last, so a held value replaces keys, stick and mouse instead of adding to them.
    for (const auto& [name, value] : m_HeldAxes)
        m_AxisValues[name] = value;
}

// --- Queries ---------------------------------------------------------------------------------------

bool Input::GetKey(std::string_view keyName) const { return m_KeysHeld.count(NormaliseKeyName(keyName)) > 0; }
bool Input::GetKeyDown(std::string_view keyName) const { return m_KeysDown.count(NormaliseKeyName(keyName)) > 0; }
bool Input::GetKeyUp(std::string_view keyName) const { return m_KeysUp.count(NormaliseKeyName(keyName)) > 0; }

// Queries run each frame, so a wrong name is logged once. The kind is part of the key, so a button
// and an axis of the same name warn separately. m_Warned is mutable to allow this from const
// queries.
void Input::WarnUnknown(std::string_view kind, std::string_view name) const
{
    std::string key = Str(kind, ":", name);
    if (m_Warned.insert(key).second)
        LogWarn("input: no virtual ", kind, " named \"", name, "\"");
}

bool Input::GetButton(std::string_view button) const
{
    auto it = m_ButtonStates.find(button);
    if (it == m_ButtonStates.end()) {
        // A bound button has no state until the next BeginFrame; that is not a mistake in the
        // name, so it reads false without a warning.
        if (!m_Bindings.buttons.count(button))
            WarnUnknown("button", button);
        return false;
    }
    return it->second.held;
}

bool Input::GetButtonDown(std::string_view button) const
{
    auto it = m_ButtonStates.find(button);
    return it != m_ButtonStates.end() && it->second.down;
}

bool Input::GetButtonUp(std::string_view button) const
{
    auto it = m_ButtonStates.find(button);
    return it != m_ButtonStates.end() && it->second.up;
}

float Input::GetAxis(std::string_view axis) const
{
    auto it = m_AxisValues.find(axis);
    if (it == m_AxisValues.end()) {
        if (!m_Bindings.axes.count(axis))
            WarnUnknown("axis", axis);
        return 0;
    }
    return it->second;
}

// Replaces the whole binding and takes effect in the next BeginFrame. The button's state stays, so
// one held across the change gives no second down.
void Input::SetButtonBinding(std::string name, ButtonBinding binding)
{
    m_Bindings.buttons[std::move(name)] = Normalised(std::move(binding));
}

void Input::SetAxisBinding(std::string name, AxisBinding binding)
{
    m_Bindings.axes[std::move(name)] = Normalised(std::move(binding));
}

// The value indexes three-element arrays directly, so callers must pass a button whose value is 0
// to 2.
bool Input::GetMouseButton(MouseButton b) const { return m_MouseHeld[static_cast<int>(b)]; }
bool Input::GetMouseButtonDown(MouseButton b) const { return m_MouseDown[static_cast<int>(b)]; }
bool Input::GetMouseButtonUp(MouseButton b) const { return m_MouseUp[static_cast<int>(b)]; }

// --- Touch areas -----------------------------------------------------------------------------------

TouchArea& Input::AddTouchArea(std::string name, TouchArea::Kind kind, TouchRect rect)
{
    for (auto& area : m_TouchAreas)
        if (area->Name() == name) {
            // A new kind drops the finger and overwrites the object in place, so references handed
            // out earlier still point at this area.
            if (area->GetKind() != kind) {
                area->Release();
                *area = TouchArea(std::move(name), kind, rect);
            } else {
                area->SetRect(rect);
            }
            return *area;
        }
    // Areas are held by unique_ptr, so their addresses survive growth of the vector.
    m_TouchAreas.push_back(std::make_unique<TouchArea>(std::move(name), kind, rect));
    return *m_TouchAreas.back();
}

void Input::RemoveTouchArea(std::string_view name)
{
    std::erase_if(m_TouchAreas, [&](const auto& a) { return a->Name() == name; });
}

// Scopes are compared by address and never read through. Passing null removes the areas whose
// Scope() is null.
void Input::RemoveTouchAreas(const void* scope)
{
    std::erase_if(m_TouchAreas, [&](const auto& a) { return a->Scope() == scope; });
}

TouchArea* Input::FindTouchArea(std::string_view name) const
{
    for (const auto& area : m_TouchAreas)
        if (area->Name() == name)
            return area.get();
    return nullptr;
}

TouchPhase Input::GetTouchPhase(std::string_view area) const
{
    const TouchArea* a = FindTouchArea(area);
    return a ? a->Phase() : TouchPhase::None;
}

glm::vec2 Input::GetTouchValue(std::string_view area) const
{
    const TouchArea* a = FindTouchArea(area);
    return a ? a->Value() : glm::vec2(0.0f);
}

// --- Window ----------------------------------------------------------------------------------------

int Input::AddFocusListener(FocusListener listener)
{
    // Handles count up and are not reused, so SetFocus can tell by handle that a listener was
    // removed while others were being called.
    const int handle = m_NextFocusHandle++;
    m_FocusListeners.emplace_back(handle, std::move(listener));
    return handle;
}

void Input::RemoveFocusListener(int handle)
{
    std::erase_if(m_FocusListeners, [&](const auto& l) { return l.first == handle; });
}

void Input::SetWindowSize(int width, int height)
{
    // A zero size would make the scale 0, and WindowToCanvas divides by it; the last fit stays in
    // force instead.
    if (width <= 0 || height <= 0)
        return;
    m_WindowSize = glm::vec2(static_cast<float>(width), static_cast<float>(height));
    if (m_CustomCanvasTransform)
        return;
    // The smaller ratio keeps the whole canvas visible, and the rest is split evenly as margins. A
    // 1920x1200 window gives min(1.5, 1.67) = 1.5 and an offset of (0, 60).
    m_CanvasScale = std::min(m_WindowSize.x / kCanvasWidth, m_WindowSize.y / kCanvasHeight);
    m_CanvasOffset = (m_WindowSize - glm::vec2(kCanvasWidth, kCanvasHeight) * m_CanvasScale) * 0.5f;
}

void Input::SetCanvasTransform(float scale, glm::vec2 offset)
{
    // Written as a negated test so that NaN is refused along with zero and negative scales. After
    // a valid call SetWindowSize records sizes but no longer refits.
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    m_CustomCanvasTransform = true;
    m_CanvasScale = scale;
    m_CanvasOffset = offset;
}

// With scale 1.5 and offset (0, 60), window point (960, 600) maps to (640, 360), the canvas
// centre. Points in the margins fall outside the canvas and are not clamped.
glm::vec2 Input::WindowToCanvas(glm::vec2 window) const { return (window - m_CanvasOffset) / m_CanvasScale; }

}  // namespace mg
