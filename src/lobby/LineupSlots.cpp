/*
 * Writes the account's four mercenary slots into the panel's widgets, hiding the picture and
 * emptying the texts of a free slot.
 */
#include "lobby/LineupSlots.h"

#include "core/Account.h"
#include "core/TankData.h"
#include "lobby/LobbyWidgets.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

#include <string>

void LineupSlots::Show(const Account& account, const TankData& tanks) const
{
    for (size_t s = 0; s < m_sprPic.size(); ++s) {
        const int32_t nID = account.m_nMercenarySlot[s];
        // The slot holds a catalogue ID, 0 when free. Its entry in m_nMercenarySlotIndex is the
        // player slot that gives the tier, read only when filled because 0 is a real player slot
        // too.
        const bool bFilled = nID > 0;
        lobby::SetShown(m_sprPic[s], bFilled);
        if (bFilled && m_sprPic[s])
            m_sprPic[s]->SetSpriteName(tanks.GetPicture(nID).value_or(std::string()));
        lobby::SetText(m_lbName[s], bFilled ? tanks.GetName(nID).value_or(std::string()) : std::string());
        lobby::SetText(m_lbTier[s],
                       bFilled
                           ? "Tier." + std::to_string(account.GetPlayer(account.m_nMercenarySlotIndex[s]).GetLevel())
                           : std::string());
    }
}
