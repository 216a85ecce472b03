/*
 * Checks the data side of the image effects, colour curves and particles, with plain numbers and
 * no rendering. Curves are built from points and then evaluated directly or baked into a byte
 * table. Particle systems are given particles by Emit or by a playing emitter, then aged by
 * Update. Fixed seeds and step sizes make the outcomes repeatable.
 */
#include "platform/render/Particles.h"
#include "platform/render/PostEffects.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace mg;

TEST(ColorCurve, PassesThroughPointsWithoutOvershoot)
{
    const ColorCurve identity;
    EXPECT_FLOAT_EQ(identity.Evaluate(0.3f), 0.3f);
    // A default curve returns its input, and input above 1 is held at the end.
    EXPECT_FLOAT_EQ(identity.Evaluate(2.0f), 1.0f);

    // Unsorted input with a flat stretch: a naive spline rings above 0.8 there.
    const ColorCurve curve({{1, 1}, {0, 0}, {0.4f, 0.8f}, {0.7f, 0.8f}});
    EXPECT_NEAR(curve.Evaluate(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(0.4f), 0.8f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 1.0f, 1e-6f);
    // Starts below the curve's range so that the first comparison passes.
    float previous = -1;
    for (int i = 0; i <= 100; ++i) {
        const float x = i / 100.0f, y = curve.Evaluate(x);
        EXPECT_GE(y, previous - 1e-6f) << x;  // monotone data stays monotone
        if (x >= 0.4f && x <= 0.7f) {
            EXPECT_NEAR(y, 0.8f, 1e-5f) << x;
        }
        previous = y;
    }
    EXPECT_NEAR(ColorCurve({{0.5f, 0.2f}, {0.5f, 0.6f}, {1, 1}}).Evaluate(0.5f), 0.6f, 1e-6f);  // same x: last wins
}

TEST(ColorCurvesSettings, TableAppliesMasterThenChannel)
{
    ColorCurvesSettings s;
    s.master = ColorCurve({{0, 0}, {1, 0.5f}});
    s.red = ColorCurve({{0, 1}, {1, 0}});  // inverted
    const auto table = s.BuildTable();
    // Three bytes per input level, indexed level * 3 + channel. Level 255 gives 0.5 after the
    // master and 0.5 after the inversion, stored as 128. Applying red first would give 0 instead.
    EXPECT_EQ(table[255 * 3 + 0], 128);  // master halves, then red inverts: 1 - 0.5
    EXPECT_EQ(table[255 * 3 + 1], 128);
    // The master leaves 0 at 0, which the inverted red turns into 255.
    EXPECT_EQ(table[0 * 3 + 0], 255);
    EXPECT_EQ(table[0 * 3 + 2], 0);
}

TEST(ParticleSystem, BurstsRespectCapsLifetimesAndSeeds)
{
    ParticleSettings s;
    s.maxParticles = 10;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 1.0f;
    s.spreadDegrees = 20;
    ParticleSystem a(s, 7), b(s, 7);
    a.Emit(25, {1, 2, 3}, {0, 0, 1});
    b.Emit(25, {1, 2, 3}, {0, 0, 1});
    // Of the 25 requested, those beyond the cap are dropped.
    EXPECT_EQ(a.AliveCount(), 10);
    for (int i = 0; i < 10; ++i) {
        // The same seed and the same calls give identical particles.
        EXPECT_EQ(a.Particles()[i].velocity, b.Particles()[i].velocity);
        // Inside the 20 degree cone around +Z.
        const glm::vec3 v = a.Particles()[i].velocity;
        EXPECT_GT(v.z / glm::length(v), std::cos(glm::radians(20.0f)) - 1e-4f);
    }
    // 0.45 is below the shortest lifetime, so none has died. The next update brings the age to
    // 1.05, past the longest.
    a.Update(0.45f);
    EXPECT_EQ(a.AliveCount(), 10);
    a.Update(0.6f);
    EXPECT_EQ(a.AliveCount(), 0);
    EXPECT_TRUE(a.Finished());
}

TEST(ParticleSystem, SteadyEmissionFollowsTheRateAndFades)
{
    ParticleSettings s = ParticlePresets::Smoke();
    s.emitRate = 10;
    // Far longer than the test runs, so the count shows emission alone.
    s.lifetimeMin = s.lifetimeMax = 100;
    ParticleSystem smoke(s, 3);
    smoke.SetEmitter({0, 0, 0}, {0, 1, 0});
    smoke.Play();
    for (int i = 0; i < 60; ++i)
        smoke.Update(1.0f / 60.0f);
    // Each step is worth 1/6 of a particle; rounding that down would emit none.
    EXPECT_EQ(smoke.AliveCount(), 10);  // fractions carry over between frames
    smoke.Stop();
    smoke.Update(1.0f);
    EXPECT_EQ(smoke.AliveCount(), 10);
    // Stop ends emission only. The system isn't finished while particles are alive.
    EXPECT_FALSE(smoke.Finished());
    // Colour runs from start to end over the life.
    const Particle& p = smoke.Particles().front();
    EXPECT_LT(p.color.a, s.colorStart.a);
    EXPECT_GT(p.size, s.sizeStart);
}
