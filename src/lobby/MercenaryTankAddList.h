#pragma once
// The mercenaries' list of the thirty tanks: the garage's list made from "UI/Lobby/SelectMercenaryTank",
// its status caption telling the driven tank and the line-up, its lock gone for every tank that can be
// sent (owned, or hired at least once).
#include "lobby/GarageTankAddList.h"

class MercenaryTankAddList : public GarageTankAddList {
public:
    inline static constexpr const char* MERCENARY_ROW_TEMPLATE = "UI/Lobby/SelectMercenaryTank";

protected:
    const char* RowTemplate() const override { return MERCENARY_ROW_TEMPLATE; }
    std::string StatusCaption(const Account& account, int32_t nSlot) const override;
    bool IsOpen(const Account& account, int32_t nSlot) const override;
};
