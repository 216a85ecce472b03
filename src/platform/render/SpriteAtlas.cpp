#include "platform/render/SpriteAtlas.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

#include <nlohmann/json.hpp>

namespace mg {

SpriteAtlas::SpriteAtlas(std::shared_ptr<Texture> texture, std::map<std::string, SpriteRegion, std::less<>> regions)
    : m_Texture(std::move(texture)), m_Regions(std::move(regions))
{
}

namespace {

// The atlas's picture (decoded, or only its size) and its regions' JSON.
template <class Picture>
std::shared_ptr<SpriteAtlas> LoadWith(const Resources& resources, std::string_view path, Picture picture)
{
    const auto png = resources.Locate(path, {".png"});
    const auto json = resources.Locate(path, {".json"});
    if (!png || !json || png->extension() != ".png" || json->extension() != ".json") {
        LogError("sprite atlas ", path, ": needs ", path, ".png and ", path, ".json");
        return nullptr;
    }
    std::optional<Image> image = picture(*png);
    auto text = ReadTextFile(*json);
    if (!image || !text) {
        LogError("sprite atlas ", path, ": cannot read its files");
        return nullptr;
    }
    return SpriteAtlas::FromJson(std::move(*image), *text, path);
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const Resources& resources, std::string_view path)
{
    return LoadWith(resources, path, [](const std::filesystem::path& png) { return LoadImageFile(png); });
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadLayout(const Resources& resources, std::string_view path)
{
    return LoadWith(resources, path, [](const std::filesystem::path& png) -> std::optional<Image> {
        const auto size = ReadImageSize(png);
        if (!size)
            return std::nullopt;
        Image sized;
        sized.width = size->x;
        sized.height = size->y;
        return sized;
    });
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(Image image, std::string_view json, std::string_view name)
{
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
        LogError("sprite atlas ", name, ": the JSON has no \"sprites\" object");
        return nullptr;
    }
    std::map<std::string, SpriteRegion, std::less<>> regions;
    for (const auto& item : doc["sprites"].items()) {
        const std::string& key = item.key();
        const auto& value = item.value();
        SpriteRegion r;
        const auto number = [&](const char* field) {
            return value.is_object() && value.contains(field) && value[field].is_number_integer()
                       ? value[field].get<int>()
                       : -1;
        };
        r.x = number("x");
        r.y = number("y");
        r.width = number("w");
        r.height = number("h");
        if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > image.width ||
            r.y + r.height > image.height) {
            LogError("sprite atlas ", name, ": sprite \"", key, "\" lies outside the ", image.width, "x", image.height,
                     " picture; skipped");
            continue;
        }
        if (value.contains("border") && value["border"].is_array() && value["border"].size() == 4) {
            for (int i = 0; i < 4; ++i)
                r.border[i] =
                    value["border"][size_t(i)].is_number_integer() ? value["border"][size_t(i)].get<int>() : 0;
        }
        regions.emplace(key, r);
    }
    TextureSettings settings;
    settings.wrap = TextureWrap::Clamp;
    settings.mipmaps = false;
    return std::make_shared<SpriteAtlas>(std::make_shared<Texture>(std::move(image), settings), std::move(regions));
}

const SpriteRegion* SpriteAtlas::Find(std::string_view name) const
{
    if (auto it = m_Regions.find(name); it != m_Regions.end())
        return &it->second;
    // The insertion succeeds only the first time a name is missed, so a sprite requested every
    // frame is logged once.
    if (m_Missing.emplace(name).second)
        LogWarn("sprite \"", name, "\" is not in the atlas; drawing nothing");
    return nullptr;
}

glm::vec4 SpriteAtlas::UvRect(const SpriteRegion& r) const
{
    // The minimum of 1 prevents division by zero. A 64 x 32 region at (64, 32) in a 256 x 128
    // texture gives (0.25, 0.25, 0.5, 0.5), with v growing downwards like the pixel rows.
    const float w = float(std::max(1, m_Texture->Width())), h = float(std::max(1, m_Texture->Height()));
    return {float(r.x) / w, float(r.y) / h, float(r.x + r.width) / w, float(r.y + r.height) / h};
}

}  // namespace mg
