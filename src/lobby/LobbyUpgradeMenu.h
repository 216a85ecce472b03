#pragma once
// Parts upgrade: cannon, turret, armor and engine of the driven tank, one gold-priced level at a time
// up to 10, with the viewer gliding to a close-up of the chosen part, framed in the space the panels
// leave free. The stat box previews what the next level of the chosen part gives.
#include "core/Player.h"
#include "lobby/LobbyMenu.h"

#include <array>
#include <cstdint>

namespace mg {
class Canvas;
class Label;
class Sprite;
}  // namespace mg

class LobbyUpgradeMenu : public LobbyMenu {
public:
    explicit LobbyUpgradeMenu(LobbyContext& context) : LobbyMenu(context, "m_menuUpgrade", LOBBY_STATUS::e_UPGRADE) {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    void Init() override;
    void Update() override;
    void Open() override;
    // The viewer glides back to its default pose.
    void Leave() override;
    // Buys one level of the chosen part.
    void OnAction() override;
    void OnLanguage() override;

    void OnPressUpgradeButton();
    // "btn_Cannon", "btn_Turret", "btn_Armor" or "btn_Engine".
    void OnPressUpgradeParts(mg::GameObject& Button);
    // Description, level line, price and action button for part nPartsIndex.
    void SetUpgradeInfoBox(int32_t nPartsIndex);

    int32_t m_nPartsSelectIndex = 0;
    std::array<mg::Ref<mg::Label>, 4> m_lbUpgradePartsName, m_lbUpgradePartsLevel;
    std::array<mg::Ref<mg::Sprite>, 4> m_sprPartButton;  // the chosen one is drawn selected
    mg::Ref<mg::GameObject> m_objTitle, m_objUpgradeParts;

private:
    // Tells the viewer where close-ups go: right of the parts list, left of the info panel, between the
    // title's top and the stat box, as the panels lie on this screen.
    void FrameCloseUps();
    // The stat box with the driven tank's stats, part nParts's stat replaced by its next level's;
    // returns the stats shown.
    Player PreviewPart(int32_t nParts);
    void ShowPartLevels();

    const mg::Canvas* m_Canvas = nullptr;
};
