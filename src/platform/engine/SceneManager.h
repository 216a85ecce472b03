#pragma once
// Scenes by name ("Title", "Lobby", "Loading", "World_01".."World_04"). A load takes effect at the end
// of the frame; everything the old scene owned ends with it.
#include "platform/engine/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

class SceneManager {
public:
    // Fills a fresh scene (layout, controller). False means it failed and has reported why.
    using Builder = std::function<bool(Scene&)>;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const { return m_Builders.find(name) != m_Builders.end(); }
    std::vector<std::string> Names() const;

    // Asks for `name` at the end of this frame; an unknown name is logged and ignored.
    bool LoadScene(std::string_view name);
    bool HasPendingLoad() const { return m_Pending.has_value(); }

    Scene* ActiveScene() const { return m_Active.get(); }
    std::string ActiveSceneName() const { return m_Active ? m_Active->Name() : std::string(); }

    // Ends the old scene (after `beforeUnload`), builds the new one. False when the builder failed.
    bool ApplyPendingLoad(const std::function<void(Scene&)>& beforeUnload = {});
    // Ends the active scene without a successor (program exit, tests).
    void UnloadActive(const std::function<void(Scene&)>& beforeUnload = {});

private:
    std::map<std::string, Builder, std::less<>> m_Builders;
    std::unique_ptr<Scene> m_Active;
    std::optional<std::string> m_Pending;
};

}  // namespace mg
