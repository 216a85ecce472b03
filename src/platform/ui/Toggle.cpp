/*
 * Adds an on/off state to a button and keeps its checkmark, group and handlers in step with it. A
 * click passes through OnClicked to SetIsOn, which stores the state, shows it, tells the group and
 * then notifies. The group is looked up on first need and remembered, whether or not one was
 * found.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/WidgetSettings.h"

namespace mg {

void Toggle::Configure(const Properties& props)
{
    // The button's own settings plus the toggle's; checked here as one list.
    CheckKeys(props, {"interactable", "target", "normalColor", "pressedColor", "disabledColor", "pressedSprite",
                      "disabledSprite", "clickSound", "isOn", "checkmark", "onSprite", "group"});
    ReadButtonSettings(props);
    m_On = props.Bool("isOn", false);
    m_Checkmark = props.String("checkmark");
    m_OnSprite = props.String("onSprite");
    m_GroupName = props.String("group");
}

ToggleGroup* Toggle::Group()
{
    if (!m_GroupResolved) {
        // Set before the search, so a failed one is not repeated and its warning is logged once.
        m_GroupResolved = true;
        ToggleGroup* group = nullptr;
        if (!m_GroupName.empty()) {
            if (GameObject* o = GetScene().FindIncludingInactive(m_GroupName))
                group = o->GetComponent<ToggleGroup>();
            if (!group)
                LogWarn("toggle ", Owner().Path(), ": no toggle group on '", m_GroupName, "'");
        } else if (Transform* parent = GetTransform().Parent()) {
            // Without a group name, the search starts at the parent and goes up from there.
            group = parent->Owner().GetComponentInParent<ToggleGroup>();
        }
        if (group)
            SetGroup(group);
    }
    return m_Group.Get();
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = m_Group.Get(); old && old != group)
        old->Unregister(*this);
    m_Group.Reset(group);
    // An explicit choice, null included, also ends the lookup by name.
    m_GroupResolved = true;
    if (group)
        group->Register(*this);
}

void Toggle::Start()
{
    Group();
    // Configure only stores the state, so the checkmark is first matched to it here.
    ShowCheckmark();
}

void Toggle::ShowCheckmark()
{
    if (m_Checkmark.empty())
        return;
    if (Transform* t = GetTransform().Find(m_Checkmark); t && t->Owner().ActiveSelf() != m_On)
        t->Owner().SetActive(m_On);
}

void Toggle::SetIsOn(bool on, bool notify)
{
    if (m_On == on)
        return;
    // Stored before the group and handlers run, so both see the new state. The group hears of it
    // before this toggle's handlers do.
    m_On = on;
    ShowCheckmark();
    if (on)
        if (ToggleGroup* g = Group())
            g->TurnedOn(*this);
    if (notify)
        Fire(m_OnChange);
}

void Toggle::OnClicked()
{
    ToggleGroup* g = Group();
    // In a group that must keep a choice, clicking the toggle that is on does nothing. This guards
    // clicks only; SetIsOn(false) from code still switches it off.
    if (g && m_On && !g->AllowSwitchOff())
        return;
    SetIsOn(!m_On);
}

void Toggle::Sync()
{
    Button::Sync();
    // Applied after Button::Sync so that this look is the last one set. A held or disabled toggle
    // keeps the button's look for that state.
    if (!m_OnSprite.empty() && m_On && IsInteractable() && !IsHeld())
        if (Sprite* s = TargetSprite())
            s->SetStateLook(m_OnSprite, glm::vec4(1.0f));
}

void Toggle::Describe(WidgetState& state) const
{
    Button::Describe(state);
    state.on = m_On;
}

}  // namespace mg
