/*
 * Keeps scene builders by name and swaps the active scene in two steps: a load request only
 * records a name, and ApplyPendingLoad later ends the old scene and builds the new one.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Log.h"

namespace mg {

void SceneManager::Register(std::string name, Builder builder) { m_Builders[std::move(name)] = std::move(builder); }

std::vector<std::string> SceneManager::Names() const
{
    std::vector<std::string> names;
    for (const auto& [name, builder] : m_Builders)
        names.push_back(name);
    return names;
}

bool SceneManager::LoadScene(std::string_view name)
{
    if (!Has(name)) {
        LogError("no scene named '", name, "'");
        return false;
    }
    m_Pending = std::string(name);
    return true;
}

void SceneManager::UnloadActive(const std::function<void(Scene&)>& beforeUnload)
{
    if (!m_Active)
        return;
    if (beforeUnload)
        beforeUnload(*m_Active);
    m_Active.reset();
}

bool SceneManager::ApplyPendingLoad(const std::function<void(Scene&)>& beforeUnload)
{
    if (!m_Pending)
        return true;
    // The request is taken and cleared before the callback and the builder run, so a LoadScene
    // made by either stays pending for the next call.
    const std::string name = std::move(*m_Pending);
    m_Pending.reset();
    UnloadActive(beforeUnload);
    m_Active = std::make_unique<Scene>(name);
    const bool ok = m_Builders.at(name)(*m_Active);
    if (!ok)
        LogError("scene '", name, "' failed to start");
    return ok;
}

}  // namespace mg
