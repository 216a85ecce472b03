/*
 * Steps the opacity of a group of sprites between 0 and 1 and flips the caller's direction flag
 * when the first sprite reaches either end.
 */
#include "lobby/LobbyNotify.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Sprite.h"

namespace lobby {

void PulseNotify(std::span<mg::Sprite* const> sprites, bool& bFadeIn, float fDeltaTime)
{
    mg::Sprite* lead = sprites.empty() ? nullptr : sprites.front();
    if (!lead || !lead->Owner().ActiveSelf())
        return;
    // Half a second each way.
    const float fStep = (bFadeIn ? 2.0f : -2.0f) * fDeltaTime;
    for (mg::Sprite* sprite : sprites)
        if (sprite)
            sprite->SetAlpha(sprite->Alpha() + fStep);
    const bool bTurn = bFadeIn ? lead->Alpha() >= 1.0f : lead->Alpha() <= 0.0f;
    if (!bTurn)
        return;
    // Snaps the whole group to the limit, removing overshoot and any drift from the lead before
    // the turn.
    for (mg::Sprite* sprite : sprites)
        if (sprite)
            sprite->SetAlpha(bFadeIn ? 1.0f : 0.0f);
    bFadeIn = !bFadeIn;
}

}  // namespace lobby
