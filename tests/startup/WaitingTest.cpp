/*
 * Runs the waiting scene for an exact number of frames and checks how far the spinner has turned.
 */
#include "startup/Waiting.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Sprite.h"
#include "tests/startup/SceneTestEnv.h"

#include <gtest/gtest.h>

using startuptest::SceneTestEnv;

TEST(Waiting, TheSpinnerTurnsCounterClockwiseAtAHundredDegreesASecond)
{
    mgtest::TempDir folder;
    SceneTestEnv env(folder.Path());
    env.m_Scenes.Register("Spinner",
                          [](mg::Scene& scene) { return scene.Instantiate("UI/Startup/Waiting") != nullptr; });
    env.Enter("Spinner");
    const waiting* spinner = env.Controller<waiting>();
    ASSERT_NE(spinner, nullptr);
    ASSERT_TRUE(spinner->m_sprWaiting);
    EXPECT_EQ(spinner->m_sprWaiting->Owner().Name(), "m_sprWaiting");
    // Entering the scene supplies the extra update, so 0.9 s at 100 degrees a second gives 90.
    env.Frames(53);  // 54 updates of 1/60 s: 0.9 s
    EXPECT_NEAR(spinner->Angle(), 90.0f, 0.01f);
    // The canvas counts clockwise: a quarter turn the other way.
    EXPECT_NEAR(spinner->m_sprWaiting->Rotation(), 270.0f, 0.01f);
    // Another 4.5 s adds 450 degrees: 540 in all, which wraps to 180.
    env.Frames(270);  // past a full turn
    EXPECT_NEAR(spinner->Angle(), 90.0f * 6 - 360.0f, 0.05f);
    // The streamed front() is evaluated only on failure, so it is not called on an empty list.
    EXPECT_TRUE(env.m_Problems.empty()) << env.m_Problems.front();
}
