#pragma once
// The "new" notices that tell a free reward is ready pulse: a group of sprites (a top-menu entry, its
// tab, its button) fades out and in again once a second, led by its first sprite. A hidden group
// keeps its opacity and direction, so it goes on from there when it is shown again.
#include <span>

namespace mg {
class Sprite;
}

namespace lobby {

// One frame of a group's pulse, when its lead (sprites[0]) is shown. bFadeIn is true while fading in;
// empty entries (a widget the layout lacks) are skipped.
void PulseNotify(std::span<mg::Sprite* const> sprites, bool& bFadeIn, float fDeltaTime);

}  // namespace lobby
