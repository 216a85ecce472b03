/*
 * Sells and opens three kinds of box: items or tank pieces, pieces only, and mercenary hires. A
 * press goes through PressBox, which uses the box's constants to start a video, or to take the
 * price, open the box and save. Rewarded videos arrive in OnReward, which opens the item box on
 * every view and the others once enough views are counted in the account. The opening methods draw
 * through BoxDraws, credit the account and fill a panel; items and pieces share one panel, hires
 * have their own.
 */
#include "lobby/LobbyRandomBox.h"

#include "core/Account.h"
#include "core/BoxDraws.h"
#include "core/DataManager.h"
#include "core/SpriteNames.h"
#include "core/TankData.h"
#include "lobby/LobbyAds.h"
#include "lobby/LobbyBinder.h"
#include "lobby/LobbyContext.h"
#include "lobby/LobbyPurchase.h"
#include "lobby/LobbyText.h"
#include "lobby/LobbyWidgets.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

#include <cmath>

using Self = LobbyRandomBox;

// A box's three buttons, its prices and the videos that earn it.
struct LobbyRandomBox::Box {
    const char* strGold;
    const char* strCash;
    const char* strVideo;
    int32_t nGoldPrice, nCashPrice;
    ADS_REWARD eVideo;
    void (Self::*Open)();  // null for the item box, OpenRandomBoxItem
};

namespace {

struct Text {
    static constexpr int32_t PIECES = 1317;  // " pcs" after a count
    static constexpr int32_t HIRED = 1519;
    static constexpr int32_t ITEM_NAME = 3101;     // + the item's index
    static constexpr int32_t ITEM_COMMENT = 3201;  // + the item's index
};

// Costs 1000 gold or 100 cash. Open stays null because OpenRandomBoxItem takes a parameter and so
// does not fit the pointer's type.
const Self::Box kItemBox = {
    "ib_BuyRandomBox_Gold", "ib_BuyRandomBox_Cash", "ib_BuyRandomBox_AD", 1000, 100, ADS_REWARD::e_RANDOMBOX, nullptr};
const Self::Box kPiecesBox = {"ib_BuyPiecesBox_Gold",  "ib_BuyPiecesBox_Cash", "ib_BuyPiecesBox_AD", 10000, 1000,
                              ADS_REWARD::e_PIECESBOX, &Self::OpenRandomPieces};
const Self::Box kMercenaryBox = {"ib_BuyEmployBox_Gold",  "ib_BuyEmployBox_Cash",    "ib_BuyEmployBox_AD", 3000, 300,
                                 ADS_REWARD::e_MERCENARY, &Self::OpenRandomMercenary};

const LobbyField<Self> kFields[] = {
    {&Self::m_objBuyRandomItem, "m_objBuyRandomItem"},
    {&Self::m_sprBuyItemEffect, "m_sprBuyItemEffect"},
    {&Self::m_sprBuyItemPic, "m_sprBuyItemPic"},
    {&Self::m_lbBuyItemName, "m_lbBuyItemName"},
    {&Self::m_lbBuyItemComment, "m_lbBuyItemComment"},
    {&Self::m_objBuyRandomMercenary, "m_objBuyRandomMercenary"},
    {&Self::m_sprMercenaryItemEffect, "m_sprMercenaryItemEffect"},
    {&Self::m_sprMercenaryItemPic, "m_sprMercenaryItemPic"},
    {&Self::m_lbMercenaryItemName, "m_lbMercenaryItemName"},
    {&Self::m_lbMercenaryItemComment, "m_lbMercenaryItemComment"},
};

constexpr LobbyRoute kRoutes[] = {
    LobbyPress<&Self::OnPressBuyRandomBox>("ib_BuyRandomBox_Gold"),
    LobbyPress<&Self::OnPressBuyRandomBox>("ib_BuyRandomBox_Cash"),
    LobbyPress<&Self::OnPressBuyRandomBox>("ib_BuyRandomBox_AD"),
    LobbyPress<&Self::OnPressBuyPiecesBox>("ib_BuyPiecesBox_Gold"),
    LobbyPress<&Self::OnPressBuyPiecesBox>("ib_BuyPiecesBox_Cash"),
    LobbyPress<&Self::OnPressBuyPiecesBox>("ib_BuyPiecesBox_AD"),
    LobbyPress<&Self::OnPressBuyMercenaryBox>("ib_BuyEmployBox_Gold"),
    LobbyPress<&Self::OnPressBuyMercenaryBox>("ib_BuyEmployBox_Cash"),
    LobbyPress<&Self::OnPressBuyMercenaryBox>("ib_BuyEmployBox_AD"),
    LobbyPress<&Self::OnPressBuyItemClose>("btn_BuyItemClose"),
};

// The returned function holds a reference to the registry's generator, so it must not outlive it;
// the opening methods use it within a single draw call.
BoxRandom SharedGenerator()
{
    mg::Random& random = mg::Registry::Current().Get<mg::Random>();
    return [&random](int32_t nMin, int32_t nMax) { return random.Range(nMin, nMax); };
}

void Turn(const mg::Ref<mg::Sprite>& sprite, float fDegrees)
{
    if (!sprite)
        return;
    // fmod keeps the sign of its input, so a negative angle needs a full turn added: 350 + 20
    // gives 10, while 10 - 30 gives -20 and then 340.
    const float fAngle = std::fmod(sprite->Rotation() + fDegrees, 360.0f);
    sprite->SetRotation(fAngle < 0 ? fAngle + 360.0f : fAngle);
}

// A stored view count outside what the box counts starts again from 0.
int32_t& Views(int32_t& nViews, int32_t nPerBox)
{
    // nPerBox itself is out of range too, since OnReward resets the count on reaching it: with 3
    // per box, 2 is kept and 3 becomes 0.
    if (nViews < 0 || nViews >= nPerBox)
        nViews = 0;
    // Returned by reference, so the increment in OnReward lands in the account field itself.
    return nViews;
}

}  // namespace

void LobbyRandomBox::Bind(LobbyBinder& binder) { binder.Bind(*this, kFields); }

std::span<const LobbyRoute> LobbyRandomBox::Routes() const { return kRoutes; }

// The item box has no count to repair, as each of its videos opens one.
void LobbyRandomBox::Init()
{
    InitRandomBoxItem();
    Account& account = Context().GetAccount();
    Views(account.m_nPieceBoxView, PIECE_BOX_VIEWS);
    Views(account.m_nEmployBoxView, MERCENARY_BOX_VIEWS);
}

void LobbyRandomBox::InitRandomBoxItem() { lobby::SetShown(m_objBuyRandomItem, false); }

void LobbyRandomBox::UpdateRandomItemBoxEffect()
{
    // Both turn, shown or not, so a panel opens on rays already in motion.
    const float fDegrees = EFFECT_DEGREES_PER_SECOND * Context().DeltaTime();
    Turn(m_sprBuyItemEffect, fDegrees);
    Turn(m_sprMercenaryItemEffect, fDegrees);
}

void LobbyRandomBox::OnPressBuyItemClose() { lobby::SetShown(m_objBuyRandomItem, false); }

// ------------------------------------------------------------------------------------------ Buying

void LobbyRandomBox::OnPressBuyRandomBox(mg::GameObject& Button) { PressBox(kItemBox, Button); }

void LobbyRandomBox::OnPressBuyPiecesBox(mg::GameObject& Button) { PressBox(kPiecesBox, Button); }

void LobbyRandomBox::OnPressBuyMercenaryBox(mg::GameObject& Button) { PressBox(kMercenaryBox, Button); }

void LobbyRandomBox::PressBox(const Box& box, mg::GameObject& Button)
{
    const std::string& strName = Button.Name();
    // A video press charges and opens nothing here; opening is left to OnReward.
    if (strName == box.strVideo) {
        Context().Ads().OnClickAddMobShowRewardVideo(box.eVideo);
        return;
    }
    const bool bGold = strName == box.strGold, bCash = strName == box.strCash;
    if (!bGold && !bCash)
        return;
    // A refusal has already raised its notice, so nothing is opened. bCash picks both the price
    // and the currency; a paid box leaves the video count alone.
    if (!CalcBuyItem(Context(), bCash ? box.nCashPrice : box.nGoldPrice, bCash))
        return;
    if (box.Open)
        (this->*box.Open)();
    else
        OpenRandomBoxItem();
    // The charge is saved already; saving the contents too means a quit right after the purchase
    // cannot keep the price and lose what it bought.
    Context().GetData().SaveAccount();
}

void LobbyRandomBox::OnReward(ADS_REWARD eKind)
{
    Account& account = Context().GetAccount();
    if (eKind == ADS_REWARD::e_RANDOMBOX) {
        OpenRandomBoxItem();
    } else if (eKind == ADS_REWARD::e_PIECESBOX) {
        int32_t& nViews = Views(account.m_nPieceBoxView, PIECE_BOX_VIEWS);
        // Counts this view first, so the box opens on the view that completes the set, and the
        // count then starts over.
        if (++nViews >= PIECE_BOX_VIEWS) {
            OpenRandomPieces();
            nViews = 0;
        }
    } else if (eKind == ADS_REWARD::e_MERCENARY) {
        int32_t& nViews = Views(account.m_nEmployBoxView, MERCENARY_BOX_VIEWS);
        if (++nViews >= MERCENARY_BOX_VIEWS) {
            OpenRandomMercenary();
            nViews = 0;
        }
    }
}

// ------------------------------------------------------------------------------------------ Opening

std::string LobbyRandomBox::CountedName(const std::string& strName, int32_t nCount) const
{
    // Korean text gets two spaces before the bracket, other languages one; a count of 5 in English
    // reads "Name (5 pcs)".
    const bool bKorean = Context().GetAccount().m_eLanguageOption == SystemLanguage::Korean;
    return strName + (bKorean ? "  (" : " (") + std::to_string(nCount) + GetLobbyText(Text::PIECES) + ")";
}

void LobbyRandomBox::ShowBuyItem(const std::string& strPicture, const std::string& strName,
                                 const std::string& strComment)
{
    lobby::SetShown(m_objBuyRandomItem, true);
    if (m_sprBuyItemPic)
        m_sprBuyItemPic->SetSpriteName(strPicture);
    lobby::SetText(m_lbBuyItemName, strName);
    lobby::SetText(m_lbBuyItemComment, strComment);
}

// nRow indexes the picture table directly, so it must be a valid tank row; name and comment are
// looked up by the ID that belongs to the row.
void LobbyRandomBox::ShowPieces(int32_t nRow, int32_t nCount)
{
    DataManager& data = Context().GetData();
    const TankData& tanks = data.GetTankData();
    const int32_t nID = tanks.GetID(nRow);
    ShowBuyItem(std::string(mg::sprite::TankPieces[static_cast<size_t>(nRow)]),
                CountedName(tanks.GetName(nID).value_or(std::string()), nCount),
                tanks.GetComment(nID, data.GetAccount().m_eLanguageOption).value_or(std::string()));
}

void LobbyRandomBox::OpenRandomBoxItem(int32_t)
{
    const ItemBoxDraw draw = BoxDraws::DrawItemBox(SharedGenerator());
    Account& account = Context().GetAccount();
    // One box yields either pieces for a tank or a number of one item; both are credited before
    // the panel is filled.
    if (draw.bPieces) {
        account.GetPlayer(draw.nRow).AddPiece(draw.nCount);
        ShowPieces(draw.nRow, draw.nCount);
    } else {
        // The drawn index serves the inventory, the picture table and both texts, so all four must
        // keep the same order: item 2 reads name 3103 and comment 3203.
        account.GetItemInventory().AddCount(draw.nItem, draw.nCount);
        ShowBuyItem(std::string(mg::sprite::Items[static_cast<size_t>(draw.nItem)]),
                    CountedName(GetLobbyText(Text::ITEM_NAME + draw.nItem), draw.nCount),
                    GetLobbyText(Text::ITEM_COMMENT + draw.nItem));
    }
    Context().PlayClip(&LobbySounds::m_acUI_BoxOpen);
}

void LobbyRandomBox::OpenRandomPieces()
{
    const PieceBoxDraw draw = BoxDraws::DrawPieceBox(SharedGenerator());
    Context().GetAccount().GetPlayer(draw.nRow).AddPiece(draw.nCount);
    ShowPieces(draw.nRow, draw.nCount);
    Context().PlayClip(&LobbySounds::m_acUI_BoxOpen);
}

void LobbyRandomBox::OpenRandomMercenary()
{
    const MercenaryBoxDraw draw = BoxDraws::DrawMercenaryBox(SharedGenerator());
    const TankData& tanks = Context().GetData().GetTankData();
    lobby::SetShown(m_objBuyRandomMercenary, true);
    if (m_sprMercenaryItemPic)
        m_sprMercenaryItemPic->SetSpriteName(tanks.GetPicture(draw.nID).value_or(std::string()));
    // A tank without a name gives empty text, so the previous draw's name does not linger on the
    // panel.
    lobby::SetText(m_lbMercenaryItemName, tanks.GetName(draw.nID).value_or(std::string()));
    lobby::SetText(m_lbMercenaryItemComment, GetLobbyText(Text::HIRED) + " x " + std::to_string(draw.nHired));
    // Hires are stored by offset, not by ID: the tank with FIRST_ID uses index 0, the next ID
    // index 1.
    if (ItemMercenary* merc = Context().GetAccount().GetItemMercenary())
        merc->AddCount(draw.nID - ItemMercenary::FIRST_ID, draw.nHired);
    else
        mg::LogInfo("boxes: the account has no mercenary inventory; ", draw.nHired, " hires of ", draw.nID, " lost");
    // Announced after the count is added, so a menu that redraws its hire numbers in response
    // reads the new total.
    Context().HiredMercenaries();
    Context().PlayClip(&LobbySounds::m_acUI_BoxOpen);
}
