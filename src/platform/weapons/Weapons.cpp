/*
 * Keeps the list of a vehicle's launchers and passes shots and target tags on to them.
 * FindLaunchers fills the list, and firing goes through Current(), which gives null for an index
 * outside it. The index is not checked when it is set, only when it is used.
 */
#include "platform/weapons/Weapons.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/weapons/Launcher.h"
#include "platform/weapons/TargetFinder.h"

namespace mg {

void Weapons::Configure(const Properties& props)
{
    if (props.Has("targetTags"))
        m_TargetTags = props.Strings("targetTags");
    m_Current = props.Int("current", m_Current);
}

void Weapons::Awake()
{
    // The list has to be filled first, since SetTargetTags writes into the launchers it holds.
    FindLaunchers();
    if (!m_TargetTags.empty())  // else each launcher keeps its own
        SetTargetTags(m_TargetTags);
}

void Weapons::FindLaunchers()
{
    m_Launchers.clear();
    for (Launcher* launcher : Owner().GetComponentsInChildren<Launcher>(true))
        m_Launchers.emplace_back(launcher);
}

Launcher* Weapons::At(int index) const
{
    return index >= 0 && index < Count() ? m_Launchers[size_t(index)].Get() : nullptr;
}

bool Weapons::Fire()
{
    Launcher* launcher = Current();
    return launcher && launcher->Launch();
}

bool Weapons::Fire(int index)
{
    SetCurrentIndex(index);
    return Fire();
}

void Weapons::Switch()
{
    if (Count() == 0)
        return;
    // With three launchers, 0 goes to 1 and 2 wraps to 0; -1 or 7 also lands on 0.
    m_Current = m_Current < 0 || m_Current + 1 >= Count() ? 0 : m_Current + 1;
}

void Weapons::SetTargetTags(std::vector<std::string> tags)
{
    m_TargetTags = std::move(tags);
    for (const Ref<Launcher>& launcher : m_Launchers)
        if (launcher)
            launcher->Damage().targetTags = m_TargetTags;
}

GameObject* Weapons::NearestTarget(float maxDistance) const
{
    return TargetFinder(GetScene()).Nearest(GetTransform().Position(), m_TargetTags, maxDistance, &Owner());
}

}  // namespace mg
