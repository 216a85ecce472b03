// The upgrade menu's close-ups seen through the lobby's own camera: every vertex of the chosen part of
// the shown tank lands in the space the panels leave free (right of the parts list, left of the info
// panel, under the top bar, over the stat box), large enough to read, at the window shapes the game
// runs in; back in the top menu the layout's lens returns. Uses the build's generated tank models.
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectLayout.h"
#include "tests/lobby/LobbyTestEnv.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include <cmath>
#include <string>
#include <vector>

using lobbytest::EnvOptions;
using lobbytest::LobbyTestEnv;

namespace {

struct PartCase {
    const char* strButton;
    std::vector<const char*> objects;  // what a player calls that part on the lobby model
};

const PartCase kParts[] = {
    {"btn_Cannon", {"Turret/MainGun"}},
    {"btn_Turret", {"Turret"}},
    {"btn_Armor", {"Hull", "RunningGear", "Tracks"}},
    {"btn_Engine", {"Hull", "RunningGear", "Tracks"}},
};

mg::CanvasRect Laid(LobbyTestEnv& env, std::string_view name)
{
    return env.Object(name).GetComponent<mg::RectLayout>()->LaidOut();
}

struct Box {
    glm::vec2 lo{1e9f}, hi{-1e9f};
};

// The part's vertices through the main camera, in canvas units (y down).
Box OnCanvas(LobbyTestEnv& env, mg::GameObject& tank, const PartCase& part)
{
    const mg::Camera* camera = mg::Camera::Main(*env.m_Scenes.ActiveScene());
    const mg::Canvas& canvas = mg::Registry::Current().Get<mg::Canvas>();
    Box box;
    for (const char* name : part.objects) {
        const mg::Transform* object = tank.GetTransform().Find(name);
        EXPECT_TRUE(object) << name;
        if (!object)
            continue;
        for (const glm::vec3& p : object->Owner().GetComponent<mg::MeshRenderer>()->GetMesh()->Data().positions) {
            const glm::vec3 v = camera->WorldToViewportPoint(object->TransformPoint(p));
            EXPECT_GT(v.z, 0.0f) << name;
            const glm::vec2 c = canvas.ViewportToCanvas(v);
            box.lo = glm::min(box.lo, c);
            box.hi = glm::max(box.hi, c);
        }
    }
    return box;
}

}  // namespace

TEST(LobbyCloseUp, EachPartFillsTheSpaceBetweenThePanelsAtEveryWindowShape)
{
    const glm::ivec2 sizes[] = {{1280, 720}, {800, 450}, {1024, 768}, {1920, 1080}, {2560, 1080}};
    // The first tank, one whose gun sits far off its turret's middle, and the largest.
    const int32_t tanks[] = {1001, 1015, 1027};
    for (const glm::ivec2 size : sizes) {
        EnvOptions options;
        options.bBuiltContent = true;
        options.nScreenWidth = size.x;
        options.nScreenHeight = size.y;
        LobbyTestEnv env(options);
        LobbyScene& lobby = env.StartLobby();
        mg::Camera* camera = mg::Camera::Main(*env.m_Scenes.ActiveScene());
        ASSERT_TRUE(camera);
        const float fLayoutFov = camera->fieldOfView;
        ASSERT_TRUE(env.Do("press btn_UpgradeButton")) << env.Error();
        for (const int32_t nTank : tanks) {
            lobby.LoadTank(nTank);
            for (const PartCase& part : kParts) {
                const float fBefore = camera->fieldOfView;
                ASSERT_TRUE(env.Do(std::string("press ") + part.strButton)) << env.Error();
                env.Seconds(0.5f);
                const float fHalfway = camera->fieldOfView;
                env.Seconds(0.6f);
                // The lens glides with the pose: about half-way after half the glide.
                const float fSpan = camera->fieldOfView - fBefore;
                if (std::fabs(fSpan) > 1.0f) {
                    EXPECT_NEAR((fHalfway - fBefore) / fSpan, 0.5f, 0.05f);
                }
                const float left = Laid(env, "UpgradeParts").Right(), right = Laid(env, "m_objTankInfo").x;
                const float top = Laid(env, "TopBar").Bottom(), bottom = Laid(env, "m_objTankStat").y;
                mg::GameObject* tank = lobby.m_TankModel.m_objTank.Get();
                ASSERT_TRUE(tank) << nTank;
                const Box box = OnCanvas(env, *tank, part);
                const std::string where =
                    std::to_string(size.x) + "x" + std::to_string(size.y) + " " + tank->Name() + " " + part.strButton;
                EXPECT_GE(box.lo.x, left) << where;
                EXPECT_LE(box.hi.x, right) << where;
                EXPECT_GE(box.lo.y, top) << where;
                EXPECT_LE(box.hi.y, bottom) << where;
                // A close-up, not a speck: the part spans most of the free space one way.
                EXPECT_GT(std::max((box.hi.x - box.lo.x) / (right - left), (box.hi.y - box.lo.y) / (bottom - top)),
                          0.75f)
                    << where;
            }
        }
        // Home again: the layout's lens, centred.
        ASSERT_TRUE(env.Do("press m_btnMenuBack")) << env.Error();
        env.Seconds(1.1f);
        EXPECT_FLOAT_EQ(camera->fieldOfView, fLayoutFov);
        EXPECT_EQ(camera->lensShift, glm::vec2(0.0f));
    }
}
