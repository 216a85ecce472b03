#pragma once
// Rows of the text table that tell the player what became of the save file; the title and the lobby
// both show them.
#include <cstdint>

struct SaveTextID {
    static constexpr int32_t NOT_SAVED = 1063;         // a save failed; the game plays on and tries again
    static constexpr int32_t HELD = 1064;              // the save cannot be read for now; left as it is
    static constexpr int32_t VALUE_RESET = 1065;       // an amount could not be read and is now 0
    static constexpr int32_t MISSING_RESTORED = 1066;  // the save was missing; its backup was loaded
    static constexpr int32_t RESTORED = 1067;          // the save was damaged; its backup was loaded
    static constexpr int32_t NEW_GAME = 1068;          // nothing could be read; a new game begins
};
