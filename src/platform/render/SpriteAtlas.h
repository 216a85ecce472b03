#pragma once
// One RGBA picture holding many sprites, each a named rectangle. Loaded from a PNG and a JSON file
// of the same resource path ("UI/Atlas" -> UI/Atlas.png + UI/Atlas.json), or built in memory.
//
// JSON: {"sprites": {"ui_coin_gold": {"x": 0, "y": 0, "w": 64, "h": 64,
//                                       "border": [l, t, r, b]}}}   (border optional, for 9-slicing)
#include "platform/render/Texture.h"

#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace mg {

class Resources;

struct SpriteRegion {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, from the top-left
    glm::ivec4 border{0};                     // left, top, right, bottom
};

class SpriteAtlas {
public:
    SpriteAtlas(std::shared_ptr<Texture> texture, std::map<std::string, SpriteRegion, std::less<>> regions);

    static std::shared_ptr<SpriteAtlas> Load(const Resources& resources, std::string_view path);
    // The regions and the picture's size, read from the PNG's header: for runs without a renderer,
    // where nothing samples the pixels. The texture has the size and no pixels.
    static std::shared_ptr<SpriteAtlas> LoadLayout(const Resources& resources, std::string_view path);
    // Regions outside the picture are refused with a log line; the rest are kept.
    static std::shared_ptr<SpriteAtlas> FromJson(Image image, std::string_view json, std::string_view name);

    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    // Null for a missing name, logged once per name.
    const SpriteRegion* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return m_Regions.count(name) != 0; }
    const std::map<std::string, SpriteRegion, std::less<>>& Regions() const { return m_Regions; }
    // Texture coordinates (u0, v0, u1, v1) of a region, v from the top.
    glm::vec4 UvRect(const SpriteRegion& region) const;

private:
    std::shared_ptr<Texture> m_Texture;
    std::map<std::string, SpriteRegion, std::less<>> m_Regions;
    mutable std::set<std::string, std::less<>> m_Missing;
};

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

}  // namespace mg
