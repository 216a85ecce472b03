#pragma once
// The widget kit's part in the frame. Each frame it lays the active scene out on the canvas's visible
// rectangle (so corner and edge anchors follow any window shape), routes fingers, the mouse, the wheel,
// typed text and editing keys to the widgets, keeps the advertisement overlay above everything, and
// draws the widgets through the canvas when there is a renderer. Headless runs lay out and take presses
// the same way; only the drawing is skipped.
//
// Everything it reacts to comes from Input's frame (its touches, mouse and FrameEvents), never from SDL
// directly, so a real event and an injected one take the same road. Install it after the render stack
// and input are in the registry; it runs in the frame's UI phase, after the scene's updates and their
// Start, so a pointer lands on the layout this frame shows and on handlers connected in Start. The
// touch areas get their fingers in the same phase, from the same layout.
#include "platform/engine/Application.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiTree.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class AdOverlay;
class AdService;
class AudioClip;
class AudioSystem;
class Canvas;
class Font;
class Input;
class Registry;
class RenderAssets;
class Time;
class SceneManager;
class SoundPlayer;
class TextInput;
class Widget;
class Window;

class UiSystem : public FrameSystem {
public:
    // Order of the widget painter among the canvas's painters; the overlay is part of it.
    static constexpr int kPainterOrder = 100;
    // The pointer id automation uses for its own taps and holds.
    static constexpr int64_t kAutomationPointer = -100;

    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Puts UiSystem and its SpriteLibrary in the registry and hooks into the canvas (painter) and input
    // (touch router) found in the registry. The program adds it to the loop's UI phase.
    void Install(Registry& registry);
    void Uninstall(Registry& registry, Application& app);

    SpriteLibrary& Sprites() { return m_Sprites; }

    // Lays the active scene and the overlay out now (automation and tests read positions after it).
    void Refresh();
    // The canvas's visible rectangle: 1280 x 720 or wider/taller for other window shapes.
    CanvasRect RootRect() const;
    Scene* ActiveScene() const;
    Scene& OverlayScene();
    // The active scene, then the overlay: where automation looks for names.
    std::vector<Scene*> Scenes();
    bool OverlayShowing() const;
    const UiTree& SceneTree() const { return m_SceneTree; }
    // The topmost widget that takes touches at `p` (the overlay first).
    Widget* HitTest(glm::vec2 p) const;
    // Whether a finger going down at `p` belongs to the widgets rather than to Input's touch areas.
    bool BlocksTouch(glm::vec2 p) const;

    // Interface sounds (button clicks); volume 0 silences them (the game's sound option).
    void PlaySound(std::string_view clipPath);
    void SetSoundVolume(float volume) { m_SoundVolume = volume; }
    float SoundVolume() const { return m_SoundVolume; }

    TextInput* Focused() const;
    // A text field had the keys of this frame (Escape ends its editing, and means nothing else).
    bool KeysTaken() const { return m_KeysTaken; }
    void SetFocus(TextInput* input);

    // A tap, hold and release given straight to a widget: automation, and keys that stand for a
    // button (the same handlers, sound and checks as a finger's click).
    void Tap(Widget& widget);
    void Hold(Widget& widget);
    bool Release(Widget& widget);
    bool IsHeld(const Widget& widget) const;

    // A font for labels: the default (regular or bold) for an empty path, else a TrueType resource.
    Font* GetFont(std::string_view path, bool bold);

    // Lays out what this frame's updates left, then routes this frame's pointers, wheel, text and keys.
    void Run(FramePhase phase) override;
    void OnSceneUnloading(Scene& scene) override;
    void Paint(Canvas& canvas);

private:
    void RoutePointers();
    void RouteFrameEvents();
    void Wheel(glm::vec2 position, float notches);
    void EditKey(const std::string& key, bool repeat);
    void SyncCanvasTransform();
    void PointerBegan(Widget* w);
    void DrawTree(const UiTree& tree, class UiDraw& draw);

    SpriteLibrary m_Sprites;
    UiTree m_SceneTree, m_OverlayTree;
    PointerRouter m_Router;
    std::unique_ptr<AdOverlay> m_Overlay;

    Canvas* m_Canvas = nullptr;
    Input* m_Input = nullptr;
    SceneManager* m_Scenes = nullptr;
    AudioSystem* m_Audio = nullptr;
    AdService* m_Ads = nullptr;
    Window* m_Window = nullptr;
    const Time* m_Time = nullptr;
    RenderAssets* m_Assets = nullptr;
    int m_Painter = 0;
    bool m_FreshLayout = false;  // laid out by this frame's UI phase, not yet painted

    Ref<TextInput> m_Focus;
    bool m_KeysTaken = false;
    std::vector<Ref<Widget>> m_AutomationHeld;

    float m_SoundVolume = 1.0f;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> m_Clips;
    std::vector<std::unique_ptr<SoundPlayer>> m_Players;
    size_t m_NextPlayer = 0;

    std::map<std::string, std::shared_ptr<Font>, std::less<>> m_Fonts;
};

}  // namespace mg
