/*
 * Finds which loaded atlas holds a sprite by asking them one after another, so the list order
 * decides when two share a name. Paths that failed to load are remembered and not tried again, and
 * a name already warned about is not logged twice. A lookup costs one pass over the atlases, with
 * nothing indexed by sprite.
 */
#include "platform/ui/SpriteLibrary.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderAssets.h"

namespace mg {

bool SpriteLibrary::AddAtlas(std::string_view path)
{
    if (HasAtlas(path))
        return true;
    // A failed path answers false at once, without another read or log line.
    if (m_Failed.count(path))
        return false;
    SpriteAtlasPtr atlas;
    const Registry& registry = Registry::Current();
    if (RenderAssets* assets = registry.Find<RenderAssets>())
        atlas = assets->LoadAtlas(path);
    else if (const Resources* resources = registry.Find<Resources>())
        atlas = SpriteAtlas::LoadLayout(*resources, path);  // nothing will sample the pixels
    if (!atlas) {
        LogWarn("sprites: atlas ", path, " is not available");
        m_Failed.emplace(path);
        return false;
    }
    Add(std::string(path), std::move(atlas));
    return true;
}

void SpriteLibrary::Add(std::string name, SpriteAtlasPtr atlas)
{
    if (!atlas)
        return;
    for (auto& [n, a] : m_Atlases)
        if (n == name) {
            // Replacing in place keeps the atlas's turn in the search order.
            a = std::move(atlas);
            return;
        }
    m_Atlases.emplace_back(std::move(name), std::move(atlas));
}

bool SpriteLibrary::HasAtlas(std::string_view name) const
{
    for (const auto& [n, a] : m_Atlases)
        if (n == name)
            return true;
    return false;
}

const SpriteAtlas* SpriteLibrary::Find(std::string_view sprite) const
{
    for (const auto& [n, a] : m_Atlases)
        if (a->Contains(sprite))
            return a.get();
    return nullptr;
}

void SpriteLibrary::WarnMissing(std::string_view sprite) const
{
    // emplace reports true only for a first insertion.
    if (m_Warned.emplace(sprite).second)
        LogWarn("sprites: no atlas has \"", sprite, "\"; drawing nothing for it");
}

}  // namespace mg
