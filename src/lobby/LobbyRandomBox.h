#pragma once
// The random boxes: the item box (store), the piece box (supplies) and the mercenary box (the
// mercenaries' employ tab), each bought with gold or gems or earned with videos, and the two reveal
// panels that show what an opening gave. The draws are BoxDraws'; this unit pays, credits and shows.
// The item panel also shows the attendance board's money rewards, so the unit is a shared part reached
// with Context().RandomBox(). Its widgets sit across the lobby, so it binds below "UI Root".
#include "lobby/LobbyMenu.h"

#include <cstdint>
#include <string>

namespace mg {
class Label;
class Sprite;
}  // namespace mg

class LobbyRandomBox : public LobbyMenu {
public:
    struct Box;  // one box's buttons, prices and video (LobbyRandomBox.cpp)

    explicit LobbyRandomBox(LobbyContext& context) : LobbyMenu(context, "UI Root") {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    // The item panel hidden; view counters a damaged save holds out of range start again from 0.
    void Init() override;
    void Update() override { UpdateRandomItemBoxEffect(); }
    // A box video granted (its clock restarted already): opens the box, or counts the view.
    void OnReward(ADS_REWARD eKind) override;

    // The box's gold, gem and video buttons, by the pressed button's name; any other name does nothing.
    void OnPressBuyRandomBox(mg::GameObject& Button);
    void OnPressBuyPiecesBox(mg::GameObject& Button);
    void OnPressBuyMercenaryBox(mg::GameObject& Button);
    // Draw, credit and show. nType is unused: every item box is the same.
    void OpenRandomBoxItem(int32_t nType = 0);
    void OpenRandomPieces();
    void OpenRandomMercenary();
    void OnPressBuyItemClose();
    void InitRandomBoxItem();
    void UpdateRandomItemBoxEffect();
    // The item panel with a picture, a name and a comment.
    void ShowBuyItem(const std::string& strPicture, const std::string& strName, const std::string& strComment);

    // Degrees a second the rays behind a reveal turn, clockwise as the player sees them.
    static constexpr float EFFECT_DEGREES_PER_SECOND = -100.0f;
    // Videos watched for one free piece box and one free mercenary box.
    static constexpr int32_t PIECE_BOX_VIEWS = 3, MERCENARY_BOX_VIEWS = 2;

    mg::Ref<mg::GameObject> m_objBuyRandomItem, m_objBuyRandomMercenary;
    mg::Ref<mg::Sprite> m_sprBuyItemEffect, m_sprBuyItemPic;
    mg::Ref<mg::Label> m_lbBuyItemName, m_lbBuyItemComment;
    mg::Ref<mg::Sprite> m_sprMercenaryItemEffect, m_sprMercenaryItemPic;
    mg::Ref<mg::Label> m_lbMercenaryItemName, m_lbMercenaryItemComment;

private:
    void PressBox(const Box& box, mg::GameObject& Button);
    // Tank pieces of catalogue row nRow on the item panel.
    void ShowPieces(int32_t nRow, int32_t nCount);
    // "Name (3 pcs)", with the Korean spacing.
    std::string CountedName(const std::string& strName, int32_t nCount) const;
};
