#pragma once
// Pictures, sprite atlases and fonts by resource path, loaded once and shared. CPU-side only, so it
// works in headless runs too. A missing resource is null and one log line.
#include "platform/render/Font.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"

#include <map>
#include <string>
#include <string_view>

namespace mg {

class Resources;

class RenderAssets {
public:
    explicit RenderAssets(const Resources& resources) : m_Resources(resources) {}

    // "Textures/Track" -> Textures/Track.png (or .jpg).
    TexturePtr LoadTexture(std::string_view path, TextureSettings settings = {});
    SpriteAtlasPtr LoadAtlas(std::string_view path);
    // NanumGothic (regular or bold), or the fallback font; null when the machine has none.
    FontPtr DefaultFont(bool bold = false);
    // A TrueType file among the resources ("Fonts/Title" -> Fonts/Title.ttf).
    FontPtr LoadFont(std::string_view path);

private:
    const Resources& m_Resources;
    std::map<std::string, TexturePtr, std::less<>> m_Textures;
    std::map<std::string, SpriteAtlasPtr, std::less<>> m_Atlases;
    std::map<std::string, FontPtr, std::less<>> m_Fonts;
};

}  // namespace mg
