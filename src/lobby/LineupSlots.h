#pragma once
// The mercenary line-up as a row of four slots on a panel: the tank's picture, name and "Tier.<n>",
// all three empty for a free slot (no stale tier from an earlier tank). The mercenary menu and both
// battle tabs show it.
#include "platform/engine/Ref.h"

#include <array>

class Account;
class TankData;

namespace mg {
class Label;
class Sprite;
}  // namespace mg

struct LineupSlots {
    std::array<mg::Ref<mg::Sprite>, 4> m_sprPic;
    std::array<mg::Ref<mg::Label>, 4> m_lbName, m_lbTier;

    void Show(const Account& account, const TankData& tanks) const;
};
