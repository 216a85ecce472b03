/*
 * Runs the UI once a frame: Run sets the canvas transform, lays out the active scene and the ad
 * overlay into two trees, hands pointers to the router and keys, text and wheel to the focused
 * field or a scroll view, and Paint then draws both trees. Hit tests and drawing use the trees of
 * the last Refresh, so code that changes widgets between steps has to refresh again. Install must
 * come before the first frame, since the services are reached through pointers it fills in.
 */
#include "platform/ui/UiSystem.h"

#include "platform/ads/AdService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "platform/render/Font.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"
#include "platform/ui/AdOverlay.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchAreaWidget.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/Widget.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <utility>

namespace mg {

namespace {
constexpr size_t kSoundPlayers = 4;
}  // namespace

UiSystem::UiSystem() : m_Overlay(std::make_unique<AdOverlay>()) {}

UiSystem::~UiSystem()
{
    // Both callbacks capture this, so they must not outlive it. If Uninstall has run, the pointers
    // are null and nothing is left to undo; otherwise Input and Canvas must still be alive here.
    if (m_Input)
        m_Input->SetTouchBlocker({});
    if (m_Canvas && m_Painter)
        m_Canvas->RemovePainter(m_Painter);
}

void UiSystem::Install(Registry& registry)
{
    registry.Set(this);
    registry.Set(&m_Sprites);
    // Resolved once: every run has these; a headless one has no window (nor renderer, see Paint).
    m_Canvas = &registry.Get<Canvas>();
    m_Input = &registry.Get<Input>();
    m_Scenes = &registry.Get<SceneManager>();
    m_Audio = &registry.Get<AudioSystem>();
    m_Ads = &registry.Get<AdService>();
    m_Time = &registry.Get<Time>();
    m_Assets = &registry.Get<RenderAssets>();
    m_Window = registry.Find<Window>();
    m_Overlay->SetService(m_Ads);
    m_Painter = m_Canvas->AddPainter(kPainterOrder, [this](Canvas& c) { Paint(c); });
    m_Input->SetTouchBlocker([this](glm::vec2 p) { return BlocksTouch(p); });
    m_Input->StopTextEntry();  // only while a text field has the focus
}

void UiSystem::Uninstall(Registry& registry, Application& app)
{
    app.RemoveSystem(*this);
    if (m_Input)
        m_Input->SetTouchBlocker({});
    if (m_Canvas && m_Painter)
        m_Canvas->RemovePainter(m_Painter);
    // Cleared so that the destructor does not detach a second time.
    m_Painter = 0;
    m_Input = nullptr;
    m_Canvas = nullptr;
    registry.Remove<SpriteLibrary>();
    registry.Remove<UiSystem>();
}

// Before Install there is no canvas, and the layout falls back to 1280 x 720.
CanvasRect UiSystem::RootRect() const { return m_Canvas ? m_Canvas->VisibleRect() : CanvasRect{0, 0, 1280, 720}; }

Scene* UiSystem::ActiveScene() const { return m_Scenes ? m_Scenes->ActiveScene() : nullptr; }

Scene& UiSystem::OverlayScene() { return m_Overlay->GetScene(); }

std::vector<Scene*> UiSystem::Scenes()
{
    std::vector<Scene*> out;
    if (Scene* s = ActiveScene())
        out.push_back(s);
    out.push_back(&m_Overlay->GetScene());
    return out;
}

bool UiSystem::OverlayShowing() const { return m_Overlay->Showing(); }

void UiSystem::Refresh()
{
    const CanvasRect root = RootRect();
    if (Scene* scene = ActiveScene())
        m_SceneTree.Build(*scene, root);
    else
        m_SceneTree.Clear();
    m_Overlay->Update(m_Sprites);
    if (m_Overlay->Showing())
        m_OverlayTree.Build(m_Overlay->GetScene(), root);
    else
        m_OverlayTree.Clear();
}

Widget* UiSystem::HitTest(glm::vec2 p) const
{
    if (m_Overlay->Showing())
        if (Widget* w = m_OverlayTree.HitTest(p))
            return w;
    return m_SceneTree.HitTest(p);
}

bool UiSystem::BlocksTouch(glm::vec2 p) const
{
    // A showing overlay keeps touches from the game even where none of its widgets lies.
    if (m_Overlay->Showing())
        return true;
    const Widget* w = HitTest(p);
    // A touch area is hit like other widgets, but its touches belong to Input, so it does not
    // block.
    return w && !dynamic_cast<const TouchAreaWidget*>(w);
}

// ---------------------------------------------------------------- frame

void UiSystem::SyncCanvasTransform()
{
    if (!m_Input || !m_Canvas || !m_Window)
        return;
    // The frame may be rendered smaller than the window (the graphics option) and scaled up.
    const Canvas::WindowMapping m = m_Canvas->WindowTransform(m_Window->Width(), m_Window->Height());
    m_Input->SetWindowSize(m_Window->Width(), m_Window->Height());  // fingers arrive in window fractions
    m_Input->SetCanvasTransform(m.scale, m.offset);
}

void UiSystem::Run(FramePhase)
{
    // The order matters: pointer positions need this frame's transform, and the capture and the
    // routing need this frame's layout.
    SyncCanvasTransform();
    Refresh();
    // One layout decides every finger of this frame: the widgets' or a touch area's.
    if (m_Input)
        m_Input->CaptureTouches();
    RoutePointers();
    RouteFrameEvents();
    m_FreshLayout = true;
}

void UiSystem::RoutePointers()
{
    if (!m_Input)
        return;
    // Collected before any is fed, so handlers run by the router cannot disturb the loop over
    // Input's touches.
    std::vector<PointerSample> samples;
    for (const Touch& t : m_Input->Touches())
        samples.push_back({t.id, t.position, t.phase});
    if (!m_Input->CursorCaptured()) {
        const glm::vec2 mouse = m_Input->MousePosition();
        const bool down = m_Input->GetMouseButtonDown(MouseButton::Left);
        const bool up = m_Input->GetMouseButtonUp(MouseButton::Left);
        // A press and release within one frame give Began and then Ended; a held button gives
        // Moved from the next frame on.
        if (down)
            samples.push_back({Input::kMousePointer, mouse, TouchPhase::Began});
        if (up)
            samples.push_back({Input::kMousePointer, mouse, TouchPhase::Ended});
        else if (!down && m_Input->GetMouseButton(MouseButton::Left))
            samples.push_back({Input::kMousePointer, mouse, TouchPhase::Moved});
    }
    for (const PointerSample& s : samples) {
        // The hit test is handed in as a function, so each sample sees the layout refreshed after
        // the one before.
        m_Router.Feed(
            s, [this](glm::vec2 p) { return HitTest(p); }, [this](Widget* w) { PointerBegan(w); });
        if (s.phase != TouchPhase::Moved && s.phase != TouchPhase::Stationary)
            Refresh();  // a handler may have shown, hidden or moved widgets
    }
}

void UiSystem::PointerBegan(Widget* w)
{
    // A touch anywhere but on the focused field ends its editing.
    if (TextInput* focused = m_Focus.Get(); focused && w != focused)
        SetFocus(nullptr);
}

void UiSystem::RouteFrameEvents()
{
    if (!m_Input)
        return;
    m_KeysTaken = false;
    using T = InputEvent::Type;
    for (const InputEvent& e : m_Input->FrameEvents()) {
        switch (e.type) {
        case T::Wheel: Wheel(e.position, e.value); break;
        case T::Text:
            if (TextInput* input = m_Focus.Get())
                input->Insert(e.name);
            break;
        case T::Composition:
            if (TextInput* input = m_Focus.Get())
                input->SetComposition(e.name);
            break;
        case T::KeyDown:
        case T::KeyRepeat: EditKey(e.name, e.type == T::KeyRepeat); break;
        default: break;
        }
    }
}

void UiSystem::Wheel(glm::vec2 position, float notches)
{
    Widget* w = HitTest(position);
    ScrollView* sv = w ? PointerRouter::ScrollViewAround(*w) : nullptr;
    if (!sv)
        return;
    // Two notches at a step of 40 scroll by -80, along y for a vertical view and along x
    // otherwise.
    const float d = -notches * sv->WheelStep();
    sv->ScrollBy(sv->Vertical() ? glm::vec2(0, d) : glm::vec2(d, 0));
    Refresh();
}

void UiSystem::EditKey(const std::string& key, bool repeat)
{
    TextInput* input = m_Focus.Get();
    if (!input)
        return;
    // Taken even when the key does nothing here: while a field is focused, letters arrive as text
    // events instead.
    m_KeysTaken = true;
    if (key == "backspace") {
        input->Backspace();  // repeats too: holding it deletes on
    } else if (repeat) {
        return;
    } else if (key == "return" || key == "keypad enter") {
        // Submitting first lets handlers run while the field still has the focus.
        input->Submit();
        SetFocus(nullptr);
    } else if (key == "escape") {
        SetFocus(nullptr);
    }
}

void UiSystem::OnSceneUnloading(Scene& scene)
{
    (void)scene;
    // The router, the held list, the focus and the tree may refer to widgets of the scene that is
    // going, so they are emptied before it does.
    m_Router.CancelAll();
    m_AutomationHeld.clear();
    SetFocus(nullptr);
    m_SceneTree.Clear();
}

// ---------------------------------------------------------------- focus, automation, sounds

TextInput* UiSystem::Focused() const { return m_Focus.Get(); }

// Moves the focus to another field, or to none on null. Input's text entry follows it: started for
// a new field, stopped when there is none. Focusing the same field again changes nothing.
void UiSystem::SetFocus(TextInput* input)
{
    TextInput* old = m_Focus.Get();
    if (old == input)
        return;
    if (old)
        old->SetFocusedFlag(false);
    m_Focus.Reset(input);
    if (input)
        input->SetFocusedFlag(true);
    if (!m_Input)
        return;
    if (!input) {
        m_Input->StopTextEntry();
        return;
    }
    // The input method's candidate window opens beside the field.
    glm::vec4 windowRect(0.0f);
    if (m_Canvas && m_Window) {
        const CanvasRect r = input->Rect();
        // Scales frame pixels to window pixels: a 1920 wide window over a 960 wide frame gives 2,
        // so pixel 100 becomes 200.
        const glm::vec2 k(float(m_Window->Width()) / float(m_Canvas->FrameWidth()),
                          float(m_Window->Height()) / float(m_Canvas->FrameHeight()));
        const glm::vec2 a = m_Canvas->CanvasToPixel({r.x, r.y}) * k,
                        b = m_Canvas->CanvasToPixel({r.Right(), r.Bottom()}) * k;
        windowRect = {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    m_Input->StartTextEntry(windowRect);
}

// Presses and releases the widget's centre directly, without hit test or router, so something
// lying over it does not catch the tap. PointerBegan still runs, so another field loses the focus
// as it would to a finger.
void UiSystem::Tap(Widget& widget)
{
    const CanvasRect r = widget.VisibleRect();
    const glm::vec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const PointerEvent e{kAutomationPointer, c, c};
    PointerBegan(&widget);
    widget.PointerDown(e);
    widget.PointerUp(e, true);
    Refresh();
}

void UiSystem::Hold(Widget& widget)
{
    const CanvasRect r = widget.VisibleRect();
    const glm::vec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    PointerBegan(&widget);
    widget.PointerDown({kAutomationPointer, c, c});
    // Holding the same widget twice leaves one entry; refs to destroyed widgets go too.
    std::erase_if(m_AutomationHeld, [&](const Ref<Widget>& w) { return !w || w.Get() == &widget; });
    m_AutomationHeld.emplace_back(&widget);
    Refresh();
}

bool UiSystem::Release(Widget& widget)
{
    if (!IsHeld(widget))
        return false;
    // Removed before PointerUp, so handlers that ask IsHeld already get false.
    std::erase_if(m_AutomationHeld, [&](const Ref<Widget>& w) { return !w || w.Get() == &widget; });
    const CanvasRect r = widget.VisibleRect();
    const glm::vec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    widget.PointerUp({kAutomationPointer, c, c}, widget.IsActiveAndEnabled());
    Refresh();
    return true;
}

bool UiSystem::IsHeld(const Widget& widget) const
{
    return std::any_of(m_AutomationHeld.begin(), m_AutomationHeld.end(),
                       [&](const Ref<Widget>& w) { return w.Get() == &widget; });
}

void UiSystem::PlaySound(std::string_view clipPath)
{
    if (!m_Audio || clipPath.empty() || !(m_SoundVolume > 0))
        return;
    auto it = m_Clips.find(clipPath);
    // A failed load is stored as null, so the same path is not loaded again.
    if (it == m_Clips.end())
        it = m_Clips.emplace(std::string(clipPath), m_Audio->LoadClip(clipPath)).first;
    if (!it->second)
        return;  // missing clip, logged by the audio system
    if (m_Players.empty())
        for (size_t i = 0; i < kSoundPlayers; ++i)
            m_Players.push_back(std::make_unique<SoundPlayer>(m_Audio));
    // The four players take turns, so the fifth sound goes to the first player again.
    SoundPlayer& player = *m_Players[m_NextPlayer++ % m_Players.size()];
    player.SetClip(it->second);
    player.SetVolume(m_SoundVolume);
    player.Play();
}

// ---------------------------------------------------------------- drawing

Font* UiSystem::GetFont(std::string_view path, bool bold)
{
    // Regular and bold are cached apart; an empty path gives just "b:" or "r:", the key of the
    // default font.
    const std::string key = Str(bold ? "b:" : "r:", path);
    if (auto it = m_Fonts.find(key); it != m_Fonts.end())
        return it->second.get();
    std::shared_ptr<Font> font = path.empty() ? m_Assets->DefaultFont(bold) : m_Assets->LoadFont(path);
    if (!font && !path.empty()) {
        GetFont({}, bold);  // a missing font falls back to the default one
        font = m_Fonts[Str(bold ? "b:" : "r:")];
    }
    // A missing font is stored too, under its own path with the default font as value, so loading
    // is not tried again.
    m_Fonts[key] = font;
    return font.get();
}

void UiSystem::DrawTree(const UiTree& tree, UiDraw& draw)
{
    Canvas& canvas = draw.GetCanvas();
    const CanvasRect screen = canvas.VisibleRect();
    for (const UiItem& item : tree.Items()) {
        Widget* w = item.widget.Get();
        if (!w || !w->IsActiveAndEnabled())
            continue;
        const CanvasRect& r = w->Rect();
        const float margin = std::max(r.width, r.height);  // rotated and shadowed things spill a little
        // A 100 x 20 widget has a margin of 100: it is skipped only once its nearest edge is more
        // than 100 outside the screen.
        if (r.Right() + margin < screen.x || r.x - margin > screen.Right() || r.Bottom() + margin < screen.y ||
            r.y - margin > screen.Bottom())
            continue;
        if (w->Clip()) {
            const CanvasRect vis = w->VisibleRect();
            if (vis.width <= 0 || vis.height <= 0)
                continue;
            canvas.PushClip(*w->Clip());
            w->Draw(draw);
            canvas.PopClip();
        } else {
            w->Draw(draw);
        }
    }
}

// Reads and clears the fresh mark left by Run, so a second paint without a Run between lays out
// again. The scene is drawn before the overlay, which therefore lies on top.
void UiSystem::Paint(Canvas& canvas)
{
    // The UI phase laid this frame out just before; only a paint outside the loop lays out itself.
    if (!std::exchange(m_FreshLayout, false))
        Refresh();
    if (!Registry::Current().Find<Renderer>())
        return;  // headless: laid out, nothing to draw on
    UiDraw draw(
        canvas, m_Sprites, [this](std::string_view path, bool bold) { return GetFont(path, bold); },
        m_Time->UnscaledTime());
    DrawTree(m_SceneTree, draw);
    if (m_Overlay->Showing())
        DrawTree(m_OverlayTree, draw);
}

}  // namespace mg
