#include "tests/tools/contentgen/ContentFixture.h"

#include "app/ContentViewer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"

using namespace mg;

namespace {

// The one camera that draws, and where the scene's first object named `name` is in its view.
glm::vec3 InView(const Scene& scene, std::string_view name)
{
    std::vector<Camera*> on;
    for (Camera* c : scene.FindObjectsOfType<Camera>())
        if (c->IsActiveAndEnabled())
            on.push_back(c);
    EXPECT_EQ(on.size(), 1u);
    const GameObject* o = scene.Find(name);
    return on.empty() || !o ? glm::vec3(-1.0f) : on.front()->WorldToViewportPoint(o->GetTransform().Position());
}

}  // namespace

TEST_F(ContentTest, ViewerScenesShowTheirTargetThroughOneOrbitCamera)
{
    ContentViewerTarget target;
    Registry::Current().Set(&target);  // the session's registry, beside its resources and templates
    SceneManager scenes;
    RegisterViewerScenes(scenes);
    target.m_strModel = "Tanks/Player/Sproutling";  // its gun sight must not take over the view
    ASSERT_TRUE(scenes.LoadScene("ViewModel"));
    ASSERT_TRUE(scenes.ApplyPendingLoad());
    const glm::vec3 tank = InView(*scenes.ActiveScene(), "Sproutling_Player");
    EXPECT_GT(tank.z, 2.0f);
    EXPECT_NEAR(tank.x, 0.5f, 0.2f);
    EXPECT_NEAR(tank.y, 0.5f, 0.3f);

    target.m_strWorld = "World_03";
    ASSERT_TRUE(scenes.LoadScene("ViewWorld"));
    ASSERT_TRUE(scenes.ApplyPendingLoad());
    const glm::vec3 spawn = InView(*scenes.ActiveScene(), "PlayerSpawn");
    EXPECT_GT(spawn.z, 5.0f);
    EXPECT_GT(spawn.y, 0.0f);
    EXPECT_LT(spawn.y, 0.6f);

    // Nothing named: the scene refuses to start, and says why.
    target.m_strModel.clear();
    m_Errors.clear();
    ASSERT_TRUE(scenes.LoadScene("ViewModel"));
    EXPECT_FALSE(scenes.ApplyPendingLoad());
    EXPECT_FALSE(m_Errors.empty());
    scenes.UnloadActive();
    Registry::Current().Remove<ContentViewerTarget>();
}
