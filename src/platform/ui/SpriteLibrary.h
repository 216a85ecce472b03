#pragma once
// Sprites by name across every loaded atlas ("UI/Atlas", "UI/Tanks", ...), so game code names only the
// sprite ("ui_coin_gold"). Atlases are added by resource path (or built in memory); a name found in
// several atlases comes from the one added first.
#include "platform/render/SpriteAtlas.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mg {

class SpriteLibrary {
public:
    // Loads the atlas once (through RenderAssets when the registry has it). False, logged, when it
    // cannot be read; adding a path already added is true and does nothing.
    bool AddAtlas(std::string_view path);
    void Add(std::string name, SpriteAtlasPtr atlas);
    bool HasAtlas(std::string_view name) const;

    // The atlas holding `sprite`, or null.
    const SpriteAtlas* Find(std::string_view sprite) const;
    bool Has(std::string_view sprite) const { return Find(sprite) != nullptr; }
    // Logs a missing name once, so a typo in a layout shows without flooding the log.
    void WarnMissing(std::string_view sprite) const;

    const std::vector<std::pair<std::string, SpriteAtlasPtr>>& Atlases() const { return m_Atlases; }

private:
    std::vector<std::pair<std::string, SpriteAtlasPtr>> m_Atlases;
    std::set<std::string, std::less<>> m_Failed;
    mutable std::set<std::string, std::less<>> m_Warned;
};

}  // namespace mg
