/*
 * Turns pointer events into press, release and click handlers, and shows the button's state on a
 * sprite. m_Held carries the state between events: PointerDown sets it, and PointerUp or
 * PointerCancel clears it, so each accepted press ends in one release. Only PointerUp can go on to
 * a click. Sync picks the look from m_Interactable and m_Held, so the setters just store values
 * and the sprite changes at the next Sync.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetSettings.h"

namespace mg {

void Button::Configure(const Properties& props)
{
    CheckKeys(props, {"interactable", "target", "normalColor", "pressedColor", "disabledColor", "pressedSprite",
                      "disabledSprite", "clickSound"});
    ReadButtonSettings(props);
}

void Button::Awake()
{
    if (!m_ClickSound.empty() && !m_Ui)
        m_Ui = Require<UiSystem>();
}

// Looks up the UiSystem here as well, since Awake skips it for a button that had no sound at that
// point.
void Button::SetClickSound(std::string clipPath)
{
    m_ClickSound = std::move(clipPath);
    if (!m_ClickSound.empty() && !m_Ui)
        m_Ui = Require<UiSystem>();
}

// The current colours and interactable flag are passed as defaults, so a setting that is left out
// keeps the value the member already has.
void Button::ReadButtonSettings(const Properties& props)
{
    m_Interactable = props.Bool("interactable", m_Interactable);
    m_Target = props.String("target");
    m_NormalColor = ReadColor(props, "normalColor", m_NormalColor);
    m_PressedColor = ReadColor(props, "pressedColor", m_PressedColor);
    m_DisabledColor = ReadColor(props, "disabledColor", m_DisabledColor);
    m_PressedSprite = props.String("pressedSprite");
    m_DisabledSprite = props.String("disabledSprite");
    m_ClickSound = props.String("clickSound");
}

void Button::ClearHandlers()
{
    m_OnClick.clear();
    m_OnPress.clear();
    m_OnRelease.clear();
}

void Button::SetInteractable(bool interactable)
{
    if (m_Interactable == interactable)
        return;
    // Stored before the press is cancelled, so release handlers already see the button as not
    // interactable.
    m_Interactable = interactable;
    if (!interactable && m_Held)
        PointerCancel();
}

void Button::SetColors(const glm::vec4& normal, const glm::vec4& pressed, const glm::vec4& disabled)
{
    m_NormalColor = normal;
    m_PressedColor = pressed;
    m_DisabledColor = disabled;
}

void Button::SetStateSprites(std::string pressed, std::string disabled)
{
    m_PressedSprite = std::move(pressed);
    m_DisabledSprite = std::move(disabled);
}

Sprite* Button::TargetSprite()
{
    // Only a sprite that was found is remembered. After a failed lookup the reference stays null
    // and the next call searches again, so a target added later is still picked up.
    if (Sprite* s = m_TargetSprite.Get())
        return s;
    Sprite* found = nullptr;
    if (m_Target.empty()) {
        found = Owner().GetComponent<Sprite>();
    } else if (Transform* t = Owner().GetTransform().Find(m_Target)) {
        found = t->Owner().GetComponent<Sprite>();
    }
    m_TargetSprite.Reset(found);
    return found;
}

void Button::Sync()
{
    Sprite* sprite = TargetSprite();
    if (!sprite)
        return;
    // Disabled is tested first and wins over held. The normal look passes an empty sprite name, as
    // it has a colour but no sprite of its own.
    if (!m_Interactable)
        sprite->SetStateLook(m_DisabledSprite, m_DisabledColor);
    else if (m_Held)
        sprite->SetStateLook(m_PressedSprite, m_PressedColor);
    else
        sprite->SetStateLook({}, m_NormalColor);
}

void Button::Describe(WidgetState& state) const { state.enabled = m_Interactable; }

void Button::Fire(const std::vector<Handler>& handlers)
{
    // A handler may add or clear handlers: run the ones there were when the event came.
    const std::vector<Handler> copy = handlers;
    // Empty handlers are skipped because calling an empty std::function throws.
    for (const Handler& h : copy)
        if (h)
            h(Owner());
}

void Button::PointerDown(const PointerEvent& e)
{
    (void)e;
    if (!Interactable() || m_Held)
        return;
    m_Held = true;
    Fire(m_OnPress);
}

void Button::PointerUp(const PointerEvent& e, bool inside)
{
    (void)e;
    if (!m_Held)
        return;
    // Cleared before the handlers run: if a release handler disables the button, SetInteractable
    // and PointerCancel find no press to end, and the release handlers do not run twice.
    m_Held = false;
    Fire(m_OnRelease);
    // Asked again after the release handlers, so one that disables or hides the button also stops
    // the click.
    if (!inside || !Interactable())
        return;
    if (!m_ClickSound.empty() && m_Ui)
        m_Ui->PlaySound(m_ClickSound);
    OnClicked();
    Fire(m_OnClick);
}

void Button::PointerCancel()
{
    if (!m_Held)
        return;
    m_Held = false;
    Fire(m_OnRelease);
}

// A button switched off under a finger ends its press here, so release handlers run and m_Held
// does not stay set for when it comes back.
void Button::OnDisable() { PointerCancel(); }

}  // namespace mg
