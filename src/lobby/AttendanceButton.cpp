/*
 * Fills one board cell's parts by position: FindParts collects the labels and sprites of the
 * cell's direct children into two lists, and the setters pick from them by index. InitComponent
 * must come first, as it stores the cell that FindParts and Update work on. A setter whose part
 * was not found does nothing.
 */
#include "lobby/AttendanceButton.h"

#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

#include <algorithm>

namespace {

constexpr size_t kNameLabel = 1;
constexpr size_t kCheckSprite = 1, kIconSprite = 2;

template <class T>
T* Part(const std::vector<mg::Ref<T>>& parts, size_t i)
{
    return i < parts.size() ? parts[i].Get() : nullptr;
}

}  // namespace

void AttendanceButton::InitComponent(mg::GameObject& cell)
{
    m_objCell = &cell;
    FindParts();
}

void AttendanceButton::FindParts()
{
    // Cleared first because the search appends: otherwise a second search would leave the old
    // entries at the indices the setters use.
    m_Button.Reset();
    m_ItemLabel.clear();
    m_ItemSprite.clear();
    mg::GameObject* cell = m_objCell.Get();
    if (!cell)
        return;
    m_Button = cell->GetComponent<mg::Button>();
    // The cell's own sprite is its face, not one of its parts.
    for (mg::Transform* child : cell->GetTransform().Children()) {
        if (auto* label = child->Owner().GetComponent<mg::Label>())
            m_ItemLabel.emplace_back(label);
        if (auto* sprite = child->Owner().GetComponent<mg::Sprite>())
            m_ItemSprite.emplace_back(sprite);
    }
}

bool AttendanceButton::Missing() const
{
    auto gone = [](const auto& ref) { return !ref; };
    // Apart from the button, only a part that was found and has since gone counts; an empty list
    // does not start a new search.
    return !m_Button || std::any_of(m_ItemLabel.begin(), m_ItemLabel.end(), gone) ||
           std::any_of(m_ItemSprite.begin(), m_ItemSprite.end(), gone);
}

void AttendanceButton::Update()
{
    if (m_objCell && Missing())
        FindParts();
}

void AttendanceButton::SetAttendanceCheck(bool bCheck)
{
    if (mg::Sprite* check = Part(m_ItemSprite, kCheckSprite))
        check->Owner().SetActive(bCheck);
}

void AttendanceButton::SetItemName(const std::string& strName)
{
    if (mg::Label* name = Part(m_ItemLabel, kNameLabel))
        name->SetText(strName);
}

void AttendanceButton::SetItemIcon(const std::string& strIcon)
{
    if (mg::Sprite* icon = Part(m_ItemSprite, kIconSprite))
        icon->SetSpriteName(strIcon);
}

void AttendanceButton::SetEnableButton(bool bEnable)
{
    if (m_Button)
        m_Button->SetInteractable(bEnable);
}
