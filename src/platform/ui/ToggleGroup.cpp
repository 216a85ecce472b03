#include "platform/ui/ToggleGroup.h"

#include "platform/engine/GameObject.h"

#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetSettings.h"

#include <algorithm>

namespace mg {

void ToggleGroup::Configure(const Properties& props)
{
    CheckKeys(props, {"allowSwitchOff"});
    m_AllowSwitchOff = props.Bool("allowSwitchOff", m_AllowSwitchOff);
}

std::vector<Toggle*> ToggleGroup::Toggles() const
{
    // Toggles below the group join it when they start; ones that have not started yet (on a hidden
    // panel) are asked now, so they never stay on beside the one just chosen.
    for (Toggle* t : Owner().GetComponentsInChildren<Toggle>(true))
        if (!t->IsDestroyed())
            t->Group();
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : m_Toggles)
        if (Toggle* p = t.Get())
            out.push_back(p);
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const
{
    for (Toggle* t : Toggles())
        if (t->IsOn())
            return t;
    return nullptr;
}

void ToggleGroup::Register(Toggle& toggle)
{
    std::erase_if(m_Toggles, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(m_Toggles.begin(), m_Toggles.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; }))
        m_Toggles.emplace_back(&toggle);
    // A second toggle that starts on gives way to the first.
    if (toggle.IsOn())
        for (Toggle* other : Toggles())
            if (other != &toggle && other->IsOn()) {
                toggle.SetIsOn(false, false);
                break;
            }
}

void ToggleGroup::Unregister(Toggle& toggle)
{
    std::erase_if(m_Toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle)
{
    for (Toggle* other : Toggles())
        if (other != &toggle && other->IsOn())
            other->SetIsOn(false);
}

}  // namespace mg
