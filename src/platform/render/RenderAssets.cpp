/*
 * Loads textures, atlases and fonts on first request and answers later requests from one map per
 * kind. Each loader looks in its map, loads on a miss and stores the result even when it is null,
 * so a failed path is not tried again.
 */
#include "platform/render/RenderAssets.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/render/Renderer.h"

namespace mg {

// The path alone is the cache key, so the settings of the first call decide how the texture is
// made; later calls for the same path get that one whatever they pass.
TexturePtr RenderAssets::LoadTexture(std::string_view path, TextureSettings settings)
{
    if (auto it = m_Textures.find(path); it != m_Textures.end())
        return it->second;
    TexturePtr texture;
    if (const auto file = m_Resources.Locate(path, {".png", ".jpg"})) {
        if (auto image = LoadImageFile(*file))
            texture = std::make_shared<Texture>(std::move(*image), settings);
    } else {
        LogWarn("texture not found: ", path);
    }
    // Failures are remembered too, so a missing picture is reported once.
    m_Textures.emplace(std::string(path), texture);
    return texture;
}

SpriteAtlasPtr RenderAssets::LoadAtlas(std::string_view path)
{
    if (auto it = m_Atlases.find(path); it != m_Atlases.end())
        return it->second;
    // Without a renderer nothing samples an atlas: its size from the PNG header is all it needs.
    const bool pixels = Registry::Current().Find<Renderer>() != nullptr;
    // The choice is made once per path and then cached, so the renderer must be in the registry
    // before the first atlas is loaded if its pixels are wanted.
    SpriteAtlasPtr atlas = pixels ? SpriteAtlas::Load(m_Resources, path) : SpriteAtlas::LoadLayout(m_Resources, path);
    m_Atlases.emplace(std::string(path), atlas);
    return atlas;
}

FontPtr RenderAssets::DefaultFont(bool bold)
{
    // The default fonts share m_Fonts with those loaded by path; the angle brackets keep their
    // keys apart from ordinary resource paths.
    const std::string key = bold ? "<default-bold>" : "<default>";
    if (auto it = m_Fonts.find(key); it != m_Fonts.end())
        return it->second;
    FontPtr font = Font::LoadDefault(bold);
    m_Fonts.emplace(key, font);
    return font;
}

FontPtr RenderAssets::LoadFont(std::string_view path)
{
    if (auto it = m_Fonts.find(path); it != m_Fonts.end())
        return it->second;
    FontPtr font;
    if (const auto file = m_Resources.Locate(path, {".ttf", ".otf"}))
        font = Font::Load(*file);
    else
        LogWarn("font not found: ", path);
    m_Fonts.emplace(std::string(path), font);
    return font;
}

}  // namespace mg
