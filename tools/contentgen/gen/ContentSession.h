#pragma once
// The engine services the content tools need to build and look at what they made: resources over
// the project's resources/ and the output folder, templates, component types, a screen size, and the
// services the content's and the battle's components need (time, physics, navigation, a silent audio
// output, a device, random draws, the catalogue's data manager, the battle's globals), so a tank or a
// world is built here as the game builds it.
#include "battle/TankGame.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Device.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/window/Screen.h"

#include <filesystem>
#include <memory>

class DataManager;

namespace mg {
class MeshLibrary;
class RenderAssets;
}  // namespace mg

namespace mg::content {

class ContentSession {
public:
    ContentSession(const std::filesystem::path& sourceResources, const std::filesystem::path& generated);
    ~ContentSession();

    Resources& GetResources() { return m_Resources; }
    Templates& GetTemplates() { return *m_Templates; }
    ComponentTypes& Types() { return m_Types; }
    Screen& GetScreen() { return m_Screen; }
    PhysicsWorld& GetPhysics() { return m_Physics; }
    NavSystem& GetNav() { return m_Nav; }
    // Templates and meshes are cached: after rewriting files, start afresh.
    void ForgetCaches();

private:
    Registry m_Registry;
    Resources m_Resources;
    std::unique_ptr<Templates> m_Templates;
    ComponentTypes m_Types;
    Screen m_Screen;
    Time m_Time;
    PhysicsWorld m_Physics;
    NavSystem m_Nav;
    AudioSystem m_Audio;
    Device m_Device;
    Random m_Random;
    TankGame m_TankGame;
    std::unique_ptr<DataManager> m_Data;
    std::unique_ptr<MeshLibrary> m_Meshes;
    std::unique_ptr<RenderAssets> m_Assets;
    std::unique_ptr<ScopedRegistry> m_Scope;
};

}  // namespace mg::content
