#pragma once
// The six clocks that turn time into free things: stamina (one point an hour up to the maximum) and
// the free gold, free cash, item box, piece box and mercenary box videos, each ready again a few
// seconds after it was last taken. Every frame it measures them against the lobby's copies of the
// account's stamps, keeps their countdowns, switches the free badges, video buttons and notice sprites
// on when a reward is ready, and pulses the notices. Its widgets sit across the lobby (the top bar, the
// top menu, the store, supply and mercenary menus), so it binds below "UI Root".
#include "core/DateTime.h"
#include "lobby/LobbyMenu.h"
#include "lobby/LobbyNotify.h"

#include <cstdint>
#include <string>

namespace mg {
class Button;
class Label;
class Sprite;
}  // namespace mg

class LobbyRecovery : public LobbyMenu {
public:
    explicit LobbyRecovery(LobbyContext& context) : LobbyMenu(context, "UI Root") {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    // The countdown and the free badges hidden, then InitNotify.
    void Init() override;
    void Update() override;
    // The restart of a free clock, and the gold, cash and stamina the videos give.
    void OnReward(ADS_REWARD eKind) override;

    void InitNotify();
    void UpdateRecover();
    void UpdateStaminaRecover();
    void UpdateNotify();

    void OnPressAddGold();
    void OnPressAddCash();
    void OnPressedRecoverTimeView();
    void OnReleaseRecoverTimeView();
    void OnPressAddStamina();

    // "59:5" for 3545 seconds: minutes and seconds without leading zeros.
    static std::string GetCountdownText(int64_t nSeconds);
    // Whole seconds from tEarlier to tNow, truncated toward zero, from the ticks themselves: any two
    // stamps a save can hold (a zero stamp is 63 billion seconds old) are measured without overflow.
    static int64_t WholeSecondsSince(const DateTime& tNow, const DateTime& tEarlier);

    // Copies of the account's stamps: every clock measures from these.
    DateTime m_tAddGoldTime, m_tAddCashTime, m_tRandomBoxTime, m_tRandomPiecesTime, m_tRandomMercenaryTime;

    int32_t m_nStaminaRecoverTime = 0;
    std::string m_strStaminaRecoverTime;
    float m_fAddStaminaRecoverViewTime = 0;

    int32_t m_nAddGoldRecoverTime = 0, m_nAddCashRecoverTime = 0;
    bool m_bAddGoldRecover = false, m_bAddCashRecover = false;
    std::string m_strAddGoldRecoverTime, m_strAddCashRecoverTime;
    float m_fAddGoldRecoverViewTime = 0, m_fAddCashRecoverViewTime = 0;

    int32_t m_nRandomBoxRecoverTime = 0, m_nRandomPiecesRecoverTime = 0, m_nRandomMercenaryRecoverTime = 0;
    bool m_bRandomBoxRecover = false, m_bRandomPiecesRecover = false, m_bRandomMercenaryRecover = false;
    std::string m_strRandomBoxRecoverTime, m_strRandomPiecesRecoverTime, m_strRandomMercenaryRecoverTime;

    mg::Ref<mg::Label> m_lbStaminaRecoverTime;
    mg::Ref<mg::Label> m_lbFreeGoldCharge, m_lbFreeCashCharge, m_lbFreeStatminaCharge;
    mg::Ref<mg::Label> m_lbAddGold_Time, m_lbAddCash_Time;
    mg::Ref<mg::Label> m_lbRandomBox_Time, m_lbRandomPieces_Time, m_lbRandomEmploy_Time;
    mg::Ref<mg::Button> m_ibRadomBox_AD, m_ibRadomPieces_AD, m_ibRadomEmploy_AD;
    mg::Ref<mg::Sprite> m_sprRadomBoxNotify_Title, m_sprRadomBoxNotify_Sub, m_sprRadomBoxNotify_Button;
    mg::Ref<mg::Sprite> m_sprRadomPiecesNotify_Title, m_sprRadomPiecesNotify_Sub, m_sprRadomPiecesNotify_Button;
    mg::Ref<mg::Sprite> m_sprEmployNotify_Title, m_sprEmployNotify_Sub, m_sprEmployNotify_Button;

    // Pulse flags: true while fading in.
    bool m_bRandomBoxNotifyBlink = false, m_bRandomPiecesNotifyBlink = false, m_bRandomMercenaryNotifyBlink = false;

    // One free clock's fields (LobbyRecovery.cpp has the tables).
    struct ClockBase;
    struct FreeClock;
    struct BoxClock;

private:
    // Whole seconds since the clock's copy, at most its recovery time, kept in its seconds field.
    int64_t MeasureClock(const ClockBase& clock);
    // The account's stamp and the copy to now; counting again.
    void RestartClock(const ClockBase& clock);
    void UpdateFreeClock(const FreeClock& clock);
    void PressFreeClock(const FreeClock& clock);
    void UpdateBoxClock(const BoxClock& clock);
    void GrantFreeClock(const FreeClock& clock);
    void RestartBoxClock(const BoxClock& clock);
    const FreeClock* FindFreeClock(ADS_REWARD eKind) const;
    const BoxClock* FindBoxClock(ADS_REWARD eKind) const;
};
