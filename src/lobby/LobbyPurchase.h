#pragma once
// The purchase step every lobby shop uses (workshop, store, boxes): pays a price from the account,
// reports it to the server and saves; a refusal takes nothing, sends nothing and tells the player.
#include <cstdint>

class LobbyContext;

// In cash (free cash first) when bUseCash, else in gold. True when paid; false raises the notice
// "not enough gems" (1010) or "not enough gold" (1009).
bool CalcBuyItem(LobbyContext& context, int32_t nRemoveMoney, bool bUseCash);
