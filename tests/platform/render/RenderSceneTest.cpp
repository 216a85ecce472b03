/*
 * Checks the rendering side of the engine against one small JSON scene, first without GL and then
 * through an offscreen window. The fixture registers the services the components look up, builds
 * the render stack and loads the scene from the layout above. Headless tests then read camera
 * maths, the gathered draw lists and the logged errors, while the drawing test runs the render
 * system's phases by hand and looks at the pixels it reads back. Each test has to call Start
 * before it touches the stack or the scene, and TearDown takes both apart again.
 */
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderStack.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace mg;

namespace {

// A box in front of a main camera, a second camera drawn after it, a sun and a smoke emitter.
constexpr const char* kLayout = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -8],
     "components": [{"type": "Camera", "fieldOfView": 50, "depth": 0, "effects": ["vignette", "colorCurves"],
                     "vignette": {"intensity": 0.6}}]},
    {"name": "Overlay", "components": [{"type": "Camera", "depth": 5, "clear": "depth", "cullingMask": 2}]},
    {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 1.1}]},
    {"name": "World", "components": [{"type": "RenderEnvironment", "ambient": [0.3, 0.3, 0.3],
                                      "fog": {"mode": "linear", "start": 50, "end": 200}}]},
    {"name": "Box", "position": [0, 1, 0],
     "components": [{"type": "MeshRenderer", "mesh": "box", "size": [2, 2, 2], "color": [0.9, 0.1, 0.1, 1]}]},
    {"name": "Hidden", "active": false,
     "components": [{"type": "MeshRenderer", "mesh": "sphere", "size": [1, 1, 1]}]},
    {"name": "Smoke", "position": [3, 0, 0],
     "components": [{"type": "ParticleEmitter", "preset": "smoke", "burst": 5, "emitRate": 0}]}
]})";

// Member order matters, since the application is built from the time, clock and scenes above it
// and the templates from the resources. Destruction runs the other way, so the log sink goes
// before the error list its callback writes to, and the scope goes before the registry it refers
// to.
struct RenderSceneTest : ::testing::Test {
    Time time;
    Clock clock;
    SceneManager scenes;
    Application app{time, clock, scenes};
    Resources resources{{}};
    Templates templates{resources};
    ComponentTypes types;
    Registry registry;
    std::unique_ptr<ScopedRegistry> scope;
    std::unique_ptr<RenderStack> stack;
    std::vector<std::string> errors;
    std::unique_ptr<ScopedLogSink> sink;

    // Called by each test in place of SetUp because the tests differ in whether they want GL. A
    // failed assertion ends it early, which is why TearDown has to cope with a null stack.
    void Start(bool headless)
    {
        RegisterRenderComponents(types);
        registry.Set(&time);
        registry.Set(&scenes);
        registry.Set(&app);
        registry.Set(&types);
        registry.Set(&templates);
        registry.Set(&resources);
        scope = std::make_unique<ScopedRegistry>(registry);
        // Only error lines are kept, as copies, because the view is handed over just for the call.
        // Tests count them and search their text.
        sink = std::make_unique<ScopedLogSink>([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error)
                errors.emplace_back(line);
        });
        // Has to be set before the stack is created, as SDL picks its video driver when video
        // starts. The last argument replaces any value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        RenderStackOptions options;
        options.headless = headless;
        options.window.width = 320;
        options.window.height = 180;
        options.window.offscreen = true;
        std::string error;
        stack = RenderStack::Create(options, resources, error);
        ASSERT_NE(stack, nullptr) << error;
        stack->Install(registry);
        // The loader reports a broken layout by returning false, so a typo in the JSON shows up at
        // the ApplyPendingLoad check below and not as an empty scene.
        scenes.Register("Test", [](Scene& scene) {
            std::string parseError;
            auto layout = ObjectTemplate::Parse(kLayout, "test-layout", parseError);
            if (!layout)
                return false;
            layout->Build(scene, nullptr);
            return true;
        });
        // LoadScene only asks for the scene. No application frame runs here to carry the request
        // out, so the pending load is applied by hand.
        scenes.LoadScene("Test");
        ASSERT_TRUE(scenes.ApplyPendingLoad());
    }
    // The order is deliberate: the stack is uninstalled while the registry and application still
    // exist, then the scene's components go while the stack is still alive, and the stack itself
    // goes last.
    void TearDown() override
    {
        if (stack)
            stack->Uninstall(registry, app);
        scenes.UnloadActive();
        stack.reset();
    }
    // Valid only once Start has loaded the scene, since it dereferences the active scene without a
    // check.
    Scene& S() { return *scenes.ActiveScene(); }
};

}  // namespace

TEST_F(RenderSceneTest, HeadlessCamerasProjectAndGatherWithoutGl)
{
    Start(true);
    ASSERT_FALSE(stack->Rendering());
    EXPECT_TRUE(errors.empty()) << errors.front();
    Camera* main = Camera::Main(S());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Owner().Name(), "Main Camera");
    // The camera stands at z -8 and height 1 with no rotation, so the box's centre lies straight
    // ahead: the middle of the viewport at depth 8.
    const glm::vec3 v = main->WorldToViewportPoint({0, 1, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);
    EXPECT_NEAR(v.z, 8.0f, 1e-5f);
    // Screen points follow the game's resolution, headless or not.
    EXPECT_NEAR(main->WorldToScreenPoint({0, 1, 0}).x, 160.0f, 1e-3f);
    // The middle of a 320-wide screen is 160; at 160 wide the same world point has to land on 80.
    stack->GetScreen().SetResolution(160, 90, true);
    EXPECT_NEAR(main->WorldToScreenPoint({0, 1, 0}).x, 80.0f, 1e-3f);
    // The round trip works because the screen point carries its depth in z, without which a pixel
    // would stand for a whole ray.
    const glm::vec3 back = main->ScreenToWorldPoint(main->WorldToScreenPoint({1, 2, 3}));
    EXPECT_NEAR(glm::length(back - glm::vec3(1, 2, 3)), 0.0f, 1e-3f);

    // Only carried effects switch on.
    main->DisableAllEffects();
    // The layout lists only vignette and colorCurves for this camera, so two of these four
    // requests take effect and the other two are ignored.
    for (ImageEffect e : {ImageEffect::Bloom, ImageEffect::Vignette, ImageEffect::ColorCurves, ImageEffect::NoiseGrain})
        main->SetEffectEnabled(e, true);
    EXPECT_FALSE(main->EffectEnabled(ImageEffect::Bloom));
    EXPECT_TRUE(main->EffectEnabled(ImageEffect::Vignette));
    EXPECT_TRUE(main->EffectEnabled(ImageEffect::ColorCurves));
    EXPECT_FALSE(main->EffectEnabled(ImageEffect::NoiseGrain));
    // The intensity set in the layout outlives switching the effect off and on.
    EXPECT_FLOAT_EQ(main->View().effects.vignette.intensity, 0.6f);

    RenderScene gathered;
    std::vector<CameraView> cameras;
    RenderSystem::Gather(S(), gathered, cameras);
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[1].clear, CameraClear::DepthOnly);  // depth 5 after depth 0
    EXPECT_EQ(gathered.items.size(), 1u);                 // the hidden sphere is left out
    EXPECT_EQ(gathered.particles.size(), 1u);
    EXPECT_EQ(gathered.particles[0]->AliveCount(), 5);  // burst on switch-on
    EXPECT_FLOAT_EQ(gathered.environment.light.intensity, 1.1f);
    EXPECT_NEAR(glm::length(gathered.environment.light.direction - S().Find("Sun")->GetTransform().Forward()), 0,
                1e-6f);
    EXPECT_EQ(gathered.environment.fog.mode, FogMode::Linear);

    main->SetEnabled(false);
    S().Find("Box")->GetComponent<MeshRenderer>()->SetEnabled(false);
    // The same containers are passed in again, so this also shows that Gather starts afresh: with
    // appending, the camera count would be 3 instead of 1 and the box would still be listed.
    RenderSystem::Gather(S(), gathered, cameras);
    EXPECT_EQ(cameras.size(), 1u);
    EXPECT_TRUE(gathered.items.empty());
    ASSERT_NE(Camera::Main(S()), nullptr);
    EXPECT_EQ(Camera::Main(S())->Owner().Name(), "Overlay");  // the next active perspective camera
}

// Unknown values are not a parse error: Parse still hands back a layout, and the complaints come
// while it is built. One bad value does not stop the rest from being read, hence three errors in
// the order of the components and their fields, after which the application is asked to stop.
TEST_F(RenderSceneTest, BadLayoutValuesAreReported)
{
    Start(true);
    std::string parseError;
    auto layout = ObjectTemplate::Parse(
        R"({"name": "Bad", "components": [{"type": "MeshRenderer", "mesh": "teapot"},
                                          {"type": "Camera", "clear": "sometimes", "effects": ["sepia"]}]})",
        "bad-layout", parseError);
    ASSERT_NE(layout, nullptr);
    layout->Build(S(), nullptr);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("teapot"), std::string::npos);
    EXPECT_NE(errors[1].find("sometimes"), std::string::npos);
    EXPECT_NE(errors[2].find("sepia"), std::string::npos);
    EXPECT_TRUE(app.Stopping());
}

TEST_F(RenderSceneTest, RenderSystemDrawsTheActiveSceneAndTakesTheScreenshot)
{
    Start(false);
    ASSERT_TRUE(stack->Rendering());
    const auto file = std::filesystem::path(MG_BINARY_DIR) / "scene-render-test.png";
    // A picture left by an earlier run would break the check that the first frame writes nothing.
    std::filesystem::remove(file);
    // With a count of 2 the file is expected after the second frame, not the first.
    stack->GetRenderSystem().RequestScreenshot(file, 2);
    Renderer& renderer = *stack->GetRenderer();
    // Runs just the render system's two phases, without the application's loop, and returns the
    // pixels of the frame drawn.
    auto frame = [&] {
        stack->GetRenderSystem().Run(FramePhase::Input);
        stack->GetRenderSystem().Run(FramePhase::Render);
        return renderer.ReadFrame();
    };
    Image img = frame();
    EXPECT_FALSE(std::filesystem::exists(file));
    // Pixel 160, 90 is the centre of the 320 by 180 frame, where the box sits. Comparing red with
    // green, not with a fixed value, leaves room for lighting, fog and the camera's effects.
    const glm::u8vec4 centre = img.At(160, 90);
    EXPECT_GT(centre.r, 2 * centre.g) << "the red box in the middle";
    img = frame();
    EXPECT_TRUE(std::filesystem::exists(file));
    ASSERT_NE(stack->GetRenderSystem().Screenshot(), nullptr);
    EXPECT_TRUE(stack->GetRenderSystem().Screenshot()->Succeeded());

    // The render resolution follows the Screen; the window keeps its size.
    stack->GetScreen().SetResolution(160, 90, false);
    img = frame();
    EXPECT_EQ(img.width, 160);
    EXPECT_EQ(stack->GetWindow()->DrawableWidth(), 320);

    // A camera switched off is not drawn: the overlay alone shows nothing of the box.
    Camera::Main(S())->SetEnabled(false);
    img = frame();
    // The centre is now 80, 45, because the frame shrank to 160 by 90.
    EXPECT_LT(img.At(80, 45).r, 40);
    std::filesystem::remove(file);
}
