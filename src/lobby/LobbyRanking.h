#pragma once
// The ranking board of the battle menu's rank tab and the name registration, with the spinner shown
// while the server is asked. A visit posts the day record, then reads the board of the order shown
// (score, wave or kills); switching orders afterwards uses the rows cached until the next battle.
// Its panels (spinner, registration) sit directly on "UI Root", over every menu; the board sits on
// the battle menu's rank tab.
#include "lobby/LobbyMenu.h"
#include "lobby/RankUserAddList.h"

#include <string>

namespace mg {
class Label;
class TextInput;
class Toggle;
}  // namespace mg

class LobbyRanking : public LobbyMenu {
public:
    static constexpr int32_t SCORE = 0, WAVE = 1, KILLS = 2;

    explicit LobbyRanking(LobbyContext& context) : LobbyMenu(context, "UI Root") {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    // The daily reset; the spinner and the registration panel hidden.
    void Init() override;
    void Update() override { UpdateNetwork(); }
    void OnLanguage() override;
    bool IsPopupOpen() const override;

    // The day record back to nothing on the first lobby start of a local calendar day.
    void InitTodayTopRank();
    // The rank tab was opened: the score order.
    void OnPressBattleRankTab();
    // "Tg_RankScore", "Tg_RankWave", "Tg_RankKill".
    void OnPressRankTab(mg::GameObject& Button);
    // Posts the day record; the board is read once the server has it.
    void SendUpdateRankReq(int32_t nOption);
    void OnPressRegistButton();
    void OnPressRegistName();
    void OnPressRegistNameClose();
    // The server's replies and its silence.
    void UpdateNetwork();

    std::string m_strRegistName;
    mg::Ref<mg::GameObject> m_objWaiting;
    mg::Ref<mg::GameObject> m_objRagistration;
    mg::Ref<mg::Label> m_lbRegistMessage;
    mg::Ref<mg::TextInput> m_ipRegistration;
    mg::Ref<mg::Toggle> m_tgRankScore;  // "Tg_RankScore", on at each opening
    RankUserAddList m_RankUserAddList;

private:
    // Sets the order and shows its board: from the cache, the registration button, or the server.
    void ShowBoard(int32_t nOption);
    void SetWaiting(bool bShown);
    void ShowRegistration(int32_t nText);
    void OnReply(int32_t nMsgID);
};
