#pragma once
// The garage: the thirty tanks of the catalogue, to look at, buy (gold at one press, gems after a
// Yes), assemble from pieces, tier up and drive. Works the shared workshop boxes for the tank shown.
#include "lobby/GarageTankAddList.h"
#include "lobby/LobbyMenu.h"

#include <cstdint>

class LobbyGarageMenu : public LobbyMenu {
public:
    explicit LobbyGarageMenu(LobbyContext& context) : LobbyMenu(context, "m_menuGarage", LOBBY_STATUS::e_GARAGE) {}

    void Bind(LobbyBinder& binder) override;
    std::span<const LobbyRoute> Routes() const override;
    // Builds the list.
    void Init() override;
    void Open() override;
    // A tank picked in the list is replaced by the driven one.
    void Leave() override;
    // Selects or buys the shown tank.
    void OnAction() override;
    // Yes to the gem purchase.
    bool OnAnswer(MESSAGE_TYPE eMessageType) override;
    void OnLanguage() override;

    void OnPressGarageButton();
    // Shows the tank of a list row: by the name on the row, slot 0 for a name the catalogue lacks.
    void OnPressSelectTankList(mg::GameObject& objItem);
    // Info box and collect panel for tank nID.
    void SetTankInfoBox(int32_t nID);
    // Assembles the shown tank, or raises its tier.
    void OnPressTierupTank();
    void SetGarageTankListAll();

    mg::Ref<mg::GameObject> m_objTankGarageList;
    GarageTankAddList m_GarageTankAddList;

private:
    // The catalogue price of tank nID and whether it is in gems.
    void GetPrice(int32_t nID, int32_t& nPrice, bool& bCash) const;
    // Makes the owned slot the driven one.
    void DriveTank(int32_t nSlot);
    // Pays for the shown slot and makes it owned; the caller plays the sound and saves.
    void BuyTank(int32_t nSlot, int32_t nID);
    void TierUp(int32_t nSlot, int32_t nID);
    void Notice(int32_t nText);

    int32_t m_nAskedTankID = 0;  // the tank the open gem question names
};
