#pragma once
// A pressable control. Press handlers run when a finger goes down on it, release handlers when it
// comes up (or the press is taken over by a scroll view), click handlers when it comes up still on the
// button. Every handler gets the button's object, so one handler can serve many buttons and branch on
// the object's name. A disabled button keeps blocking touches but ignores them and shows its disabled
// look. Settings: "interactable" (true), "target" (the child whose Sprite shows the states; the
// button's own Sprite by default), "normalColor", "pressedColor", "disabledColor", "pressedSprite",
// "disabledSprite", "clickSound" (a clip path played on every click).
#include "platform/engine/Ref.h"
#include "platform/ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace mg {

class GameObject;
class Sprite;
class UiSystem;

class Button : public Widget {
public:
    static constexpr const char* kTypeName = "Button";
    using Handler = std::function<void(GameObject& pressed)>;

    const char* TypeName() const override { return kTypeName; }
    int Rank() const override { return 2; }
    void Configure(const Properties& props) override;
    void Awake() override;

    void AddOnClick(Handler handler) { m_OnClick.push_back(std::move(handler)); }
    void AddOnPress(Handler handler) { m_OnPress.push_back(std::move(handler)); }
    void AddOnRelease(Handler handler) { m_OnRelease.push_back(std::move(handler)); }
    void ClearHandlers();

    bool IsInteractable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // A finger is down on it.
    bool IsHeld() const { return m_Held; }

    const std::string& ClickSound() const { return m_ClickSound; }
    void SetClickSound(std::string clipPath);
    void SetColors(const glm::vec4& normal, const glm::vec4& pressed, const glm::vec4& disabled);
    void SetStateSprites(std::string pressed, std::string disabled);

    bool IsPointerTarget() const override { return true; }
    bool Interactable() const override { return m_Interactable && IsActiveAndEnabled(); }
    void Sync() override;
    void Describe(WidgetState& state) const override;

    void PointerDown(const PointerEvent& e) override;
    void PointerUp(const PointerEvent& e, bool inside) override;
    void PointerCancel() override;
    void OnDisable() override;

protected:
    // The button's settings, without the check for unknown keys (a toggle has more).
    void ReadButtonSettings(const Properties& props);
    // A click, before the click handlers run (a toggle flips here).
    virtual void OnClicked() {}
    void Fire(const std::vector<Handler>& handlers);
    Sprite* TargetSprite();

private:
    std::vector<Handler> m_OnClick, m_OnPress, m_OnRelease;
    bool m_Interactable = true;
    bool m_Held = false;
    std::string m_Target;
    Ref<Sprite> m_TargetSprite;
    glm::vec4 m_NormalColor{1.0f}, m_PressedColor{0.78f, 0.78f, 0.78f, 1.0f}, m_DisabledColor{0.5f, 0.5f, 0.5f, 0.8f};
    std::string m_PressedSprite, m_DisabledSprite;
    std::string m_ClickSound;
    // Plays the click sound; taken only by a button that has one, since the widget kit's own ad
    // overlay makes its silent close button before the kit is installed.
    UiSystem* m_Ui = nullptr;
};

}  // namespace mg
