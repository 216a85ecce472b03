/*
 * Lays sprites out by trying ever larger squares, then copies each into the first one that fits
 * and records its region as JSON. The margin is added to the sizes before packing and skipped
 * again when the corner is worked out, so regions cover only the sprite itself. Places, sizes and
 * entries share one index. If even the largest square is too small, the failure is logged and
 * nothing is returned.
 */
#include "tools/artgen/AtlasBuilder.h"

#include "platform/engine/Log.h"
#include "tools/artgen/draw/RectPacker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

namespace mg::art {

namespace {

// Copies the sprite with its top-left at (x, y) and repeats its outer rows and columns outwards.
void Blit(Rgba8& atlas, const Rgba8& s, int x, int y, int pad)
{
    // The loops run past the sprite on all sides and clamp the source. For width 10 and pad 2, dx
    // runs from -2 to 11: -2 and -1 read column 0, 10 and 11 read column 9. The sprite must be at
    // least one pixel each way, and the atlas needs pad pixels free around it.
    for (int dy = -pad; dy < s.height + pad; ++dy) {
        const int sy = std::clamp(dy, 0, s.height - 1);
        for (int dx = -pad; dx < s.width + pad; ++dx) {
            const int sx = std::clamp(dx, 0, s.width - 1);
            const uint8_t* from = &s.pixels[(size_t(sy) * size_t(s.width) + size_t(sx)) * 4];
            uint8_t* to = &atlas.pixels[(size_t(y + dy) * size_t(atlas.width) + size_t(x + dx)) * 4];
            std::memcpy(to, from, 4);
        }
    }
}

}  // namespace

std::optional<PackedAtlas> PackAtlas(const std::vector<AtlasEntry>& entries, int padding)
{
    std::vector<glm::ivec2> sizes;
    for (const AtlasEntry& e : entries)
        sizes.emplace_back(e.image.width + 2 * padding, e.image.height + 2 * padding);
    // The narrowest square that holds everything, cut down to the rows in use.
    for (int side : {256, 512, 1024, 2048, 4096}) {
        const auto places = PackRects(sizes, side, side);
        if (!places)
            continue;
        int used = 0;
        for (size_t i = 0; i < sizes.size(); ++i)
            used = std::max(used, (*places)[i].y + sizes[i].y);
        // Rounds up to a multiple of 64: 130 used rows become (130 + 63) / 64 * 64 = 192.
        const int height = std::min(side, (used + 63) / 64 * 64);
        PackedAtlas out;
        out.image = {side, height, std::vector<uint8_t>(size_t(side) * size_t(height) * 4, 0)};
        nlohmann::json sprites = nlohmann::json::object();
        for (size_t i = 0; i < entries.size(); ++i) {
            const AtlasEntry& e = entries[i];
            const int x = (*places)[i].x + padding, y = (*places)[i].y + padding;
            Blit(out.image, e.image, x, y, padding);
            nlohmann::json region = {{"x", x}, {"y", y}, {"w", e.image.width}, {"h", e.image.height}};
            // The border is written only when it is set, so readers have to treat the key as
            // optional.
            if (e.border != glm::ivec4(0))
                region["border"] = {e.border.x, e.border.y, e.border.z, e.border.w};
            // The name is the key, so names must be unique: a repeated one would replace the
            // earlier region although both pictures are drawn.
            sprites[e.name] = std::move(region);
        }
        out.json = nlohmann::json{{"sprites", std::move(sprites)}}.dump(1) + "\n";
        return out;
    }
    LogError("the sprites do not fit in a 4096 x 4096 atlas");
    return std::nullopt;
}

std::string SingleSpriteJson(const std::string& name, int width, int height)
{
    nlohmann::json sprites = {{name, {{"x", 0}, {"y", 0}, {"w", width}, {"h", height}}}};
    return nlohmann::json{{"sprites", std::move(sprites)}}.dump(1) + "\n";
}

}  // namespace mg::art
