// The result screen: what it shows as it opens, the tripled reward of a watched video and the exit.
#include "battle/BattleRewards.h"
#include "battle/TankHUD.h"
#include "core/DataManager.h"
#include "core/SpriteNames.h"
#include "core/TankData.h"
#include "net/PHP.h"
#include "net/ServerScripts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Sprite.h"
#include "startup/SoundManager.h"

namespace {

constexpr int32_t kDoubleDropText = 1316;
constexpr int32_t kRewardsText = 1606;
constexpr glm::vec2 kWaveHeadingAt{0, 60}, kWaveHeadingSize{560, 105};

void Put(const mg::Ref<mg::Label>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

// An empty name keeps the picture the sprite already has and only makes it visible.
void ShowSprite(const mg::Ref<mg::Sprite>& sprite, std::string_view name)
{
    if (!sprite)
        return;
    if (!name.empty())
        sprite->SetSpriteName(std::string(name));
    sprite->Owner().SetActive(true);
}

}  // namespace

// The order matters here: a defeat clears the gems first, then the base rewards are copied, and
// only then does the drop bonus change the play data. OnPressExit later credits whatever the play
// data holds.
void TankHUD::ViewResult()
{
    Account& account = m_Data->GetAccount();
    PlayData& play = m_Data->GetPlayData();
    if (m_objResult)
        m_objResult->SetActive(true);
    if (m_objControlUI)
        m_objControlUI->SetActive(false);
    for (const mg::Ref<mg::GameObject>& group : m_objPlayReadouts)
        if (group)
            group->SetActive(false);

    // m_bVictory is raised by UpdateCampaign once the clear banner has run its time; a campaign
    // result without it is a defeat.
    if (!IsWaveMode() && m_bVictory) {
        ShowSprite(m_sprResult, mg::sprite::ResultVictory);
        BattleRewards::AdvanceFrontier(account, play.m_nStage);
        m_Sound->PlayAudioClip(m_acResultWin, false);
    } else if (!IsWaveMode()) {
        ShowSprite(m_sprResult, mg::sprite::ResultDefeat);
        ShowSprite(m_sprResultText, {});
        // Must come before the copy into m_nRewardGems, so that the doubled and tripled amounts
        // start from zero as well.
        play.m_nGems = 0;  // a lost mission earns no cash
        m_Sound->PlayAudioClip(m_acResultDefeat, false);
    } else {
        // Alone, the line takes the banner's place at the top, larger.
        if (m_sprResultText)
            if (auto* rect = m_sprResultText->Owner().GetComponent<mg::RectLayout>()) {
                rect->SetPosition(kWaveHeadingAt);
                rect->SetSize(kWaveHeadingSize);
            }
        ShowSprite(m_sprResultText, {});
        m_Sound->PlayAudioClip(m_acResultDefeat, false);
    }
    FillResultTank();

    const bool bDouble = account.m_bADItemDrop2X;
    std::string strRewards = Text(kRewardsText);
    if (bDouble)
        strRewards += " (" + Text(kDoubleDropText) + ")";
    Put(m_lbDefaultReward, strRewards);

    Put(m_lbScore, std::to_string(play.m_nScore));
    Put(m_lbKills, std::to_string(play.m_nKills));
    Put(m_lbHits, BattleRewards::HitsText(play.m_nHit, play.m_nShoot));
    // These keep the amounts before any bonus. Doubling and tripling both multiply them rather
    // than the play data, so the bonuses never compound: with 100 golds, doubling writes 200, and
    // a later triple starts from 100 again.
    m_nRewardGolds = play.m_nGolds;
    m_nRewardGems = play.m_nGems;

    // The record is kept and the packet sent while the play data still holds the undoubled
    // amounts.
    if (IsWaveMode())
        BattleRewards::KeepDayRecord(account, play);
    m_Server->SendPacket(ServerScripts::UpdatePlay());

    Put(m_lbGolds, BattleRewards::OpenedLine(m_nRewardGolds, bDouble) + " Golds");
    Put(m_lbGems, BattleRewards::OpenedLine(m_nRewardGems, bDouble) + " Gems");
    // The labels above only show the bonus; the play data must carry it too, since the exit pays
    // from there.
    if (bDouble) {
        play.m_nGolds = BattleRewards::Times(m_nRewardGolds, 2);
        play.m_nGems = BattleRewards::Times(m_nRewardGems, 2);
    }
}

void TankHUD::FillResultTank()
{
    const Account& account = m_Data->GetAccount();
    const Player& slot = account.GetPlayer(account.m_nSelectTankSlot);
    const TankData& tanks = m_Data->GetTankData();
    // A tank the catalogue lacks shows no name and no picture rather than someone else's.
    Put(m_lbTankName, tanks.GetName(slot.GetID()).value_or(std::string()));
    Put(m_lbTankTier, "Tier : " + std::to_string(slot.GetLevel()));
    if (m_sprTankImage) {
        const std::string strPicture = tanks.GetPicture(slot.GetID()).value_or(std::string());
        m_sprTankImage->SetSpriteName(strPicture);
        // A sprite without a name draws a plain block; none is better than that.
        m_sprTankImage->Owner().SetActive(!strPicture.empty());
    }
}

// The result is dropped on purpose of no harm: if no video is loaded, the press only asks for one,
// and the button stays usable for another try.
void TankHUD::OnPressReward3X() { OnClickAddMobShowRewardVideo(ADS_REWARD::e_REWARD_3X); }

// Polls the flag that marks a reward as earned. Reading and clearing it is one step, so a raised
// flag is acted on once.
void TankHUD::UpdateAdMobReward()
{
    if (!m_bAdMobReward.exchange(false))
        return;
    // After the exit the battle is paid; a late reward changes nothing.
    if (m_eADS_RewardType == ADS_REWARD::e_REWARD_3X && !m_bExiting) {
        // The triple is given once per battle, so the button goes dead as soon as it is granted.
        if (m_btnRewardADS3X)
            m_btnRewardADS3X->SetInteractable(false);
        PlayData& play = m_Data->GetPlayData();
        const bool bDouble = m_Data->GetAccount().m_bADItemDrop2X;
        const int32_t nFactor = BattleRewards::TripleFactor(bDouble);
        Put(m_lbGolds, BattleRewards::TripledLine(m_nRewardGolds, bDouble) + " Golds");
        Put(m_lbGems, BattleRewards::TripledLine(m_nRewardGems, bDouble) + " Gems");
        // Overwrites the doubled amounts written by ViewResult; the factor already takes the drop
        // bonus into account.
        play.m_nGolds = BattleRewards::Times(m_nRewardGolds, nFactor);
        play.m_nGems = BattleRewards::Times(m_nRewardGems, nFactor);
    }
    // Reached for a late reward too: the pending type is cleared and the packet goes out even when
    // the amounts stayed as they were.
    m_eADS_RewardType = ADS_REWARD::e_NONE;
    m_Server->SendPacket(ServerScripts::ResultUpdateADS());
}

void TankHUD::OnPressExit()
{
    // A second press would credit the same battle again. The flag also tells UpdateAdMobReward
    // that the payment is done.
    if (m_bExiting)
        return;
    m_bExiting = true;
    for (const mg::Ref<mg::Button>& button : {m_btnExit, m_btnRewardADS3X})
        if (button)
            button->SetInteractable(false);
    // Pays the plain, doubled or tripled amounts, whichever were written to the play data last.
    // The save must follow, or the stored account would lack them.
    BattleRewards::Credit(m_Data->GetAccount(), m_Data->GetPlayData());
    m_Data->SaveAccount();
    // Auto control's speed must not follow the player into the lobby.
    m_Time->SetTimeScale(1);
    OnShowAdMobInterstitialAd();
}
