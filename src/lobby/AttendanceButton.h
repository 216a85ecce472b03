#pragma once
// One day's cell of the attendance board: its button, the labels among its children (the day, then
// the reward's name) and the sprites among them (a backing, the check mark, the reward's icon), in
// child order. The parts are found once and found again each frame when one has gone missing (a cell
// rebuilt by a layout reload), so a cell never points at a destroyed widget.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace mg {
class Button;
class Label;
class Sprite;
}  // namespace mg

class AttendanceButton {
public:
    // Takes hold of cell's parts.
    void InitComponent(mg::GameObject& cell);
    // Finds again any part that has gone missing.
    void Update();

    void SetAttendanceCheck(bool bCheck);
    void SetItemName(const std::string& strName);
    void SetItemIcon(const std::string& strIcon);
    // The kit's button is its own touch area: one switch for both.
    void SetEnableButton(bool bEnable);

    mg::Ref<mg::Button> m_Button;
    std::vector<mg::Ref<mg::Label>> m_ItemLabel;    // [1] the reward's name
    std::vector<mg::Ref<mg::Sprite>> m_ItemSprite;  // [1] the check mark, [2] the reward's icon

private:
    void FindParts();
    bool Missing() const;

    mg::Ref<mg::GameObject> m_objCell;
};
