// The effects as a player sees them: the real renderer on SDL's offscreen driver draws a shot's muzzle
// flash and the blast where its shell lands.
#include "WeaponsWorld.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderSystem.h"

#include <cstdlib>

using namespace mg;

namespace {

constexpr int kW = 320, kH = 180;

// Each box has a collider of the same size as its mesh, so a shell stops on the face that is
// drawn. The target is 5 deep around z = 18, which puts its near face at 15.5.
constexpr const char* kLayout = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [12, 5, -6],
   "components": [{"type": "Camera", "fieldOfView": 55}]},
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 1.0}]},
  {"name": "World", "components": [{"type": "RenderEnvironment", "ambient": [0.35, 0.35, 0.38]}]},
  {"name": "Ground", "position": [0, -0.5, 10],
   "components": [{"type": "MeshRenderer", "mesh": "box", "size": [60, 1, 60], "color": [0.32, 0.36, 0.24, 1]},
                  {"type": "BoxCollider", "size": [60, 1, 60]}]},
  {"name": "Target", "position": [0, 1.2, 18],
   "components": [{"type": "MeshRenderer", "mesh": "box", "size": [3, 2.4, 5], "color": [0.35, 0.38, 0.3, 1]},
                  {"type": "BoxCollider", "size": [3, 2.4, 5]}]}
]})";

struct EffectsOnScreen : mgtest::WeaponsWorld {
    std::unique_ptr<RenderStack> stack;
    RenderScene drawn;
    std::vector<CameraView> cameras;

    void SetUp() override
    {
        // Has to be set before the stack is created, since SDL reads the driver name when its
        // video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        RenderStackOptions options;
        options.window.width = kW;
        options.window.height = kH;
        options.window.offscreen = true;
        std::string error;
        stack = RenderStack::Create(options, resources, error);
        ASSERT_NE(stack, nullptr) << error;
        ASSERT_TRUE(stack->Rendering()) << "no GL context on the offscreen driver";
        // Comes before the layout is built, so its objects are made with the stack's services
        // already in the registry.
        stack->Install(registry);
        const auto layout = ObjectTemplate::Parse(kLayout, "effects-layout", error);
        ASSERT_TRUE(layout) << error;
        layout->Build(*scene, nullptr);
        scene->Find("Main Camera")->GetTransform().LookAt({0, 1.2f, 8});  // muzzle and target in view
    }
    void TearDown() override
    {
        // The scene goes first, while the stack its objects were built with still exists. Left to
        // the destructors the order would be reversed, because members of this struct are
        // destroyed before those of its base.
        scene.reset();
        stack.reset();
    }

    // Renders the scene as it stands and reads the pixels back. It steps nothing, so time passes
    // only through Frames.
    Image Draw()
    {
        Renderer& renderer = *stack->GetRenderer();
        RenderSystem::Gather(*scene, drawn, cameras);
        renderer.BeginFrame(kW, kH, time.UnscaledTime());
        for (const CameraView& camera : cameras)
            renderer.RenderCamera(drawn, camera);
        renderer.EndFrame();
        drawn.Clear();
        return renderer.ReadFrame();
    }

    // Mean brightness of the 11 x 11 pixels around where a world point shows.
    double Glow(const Image& img, const glm::vec3& at)
    {
        // Projects with the camera as it is now, not as it was when the image was drawn, so images
        // can be compared only while the camera stays put.
        const glm::vec3 s = Camera::Main(*scene)->WorldToScreenPoint(at);
        // Screen y counts up from the bottom and image rows count down from the top: a screen y of
        // 60 becomes row 119.
        const int cx = int(s.x), cy = kH - 1 - int(s.y);
        double sum = 0;
        int n = 0;
        for (int y = cy - 5; y <= cy + 5; ++y)
            for (int x = cx - 5; x <= cx + 5; ++x)
                if (x >= 0 && y >= 0 && x < kW && y < kH) {
                    const glm::u8vec4 c = img.At(x, y);
                    // Weights red, green and blue 3 : 6 : 1 on a 0 to 255 scale, so (200, 100, 50)
                    // gives 125.
                    sum += (c.r * 3 + c.g * 6 + c.b) / 10.0;
                    ++n;
                }
        return n ? sum / n : 0;
    }
};

}  // namespace

TEST_F(EffectsOnScreen, AShotFlashesAtTheMuzzleAndItsShellBurstsOnTheTarget)
{
    Launcher& gun = Gun({0, 1.2f, 0});
    gun.EditSettings().muzzleEffect = "Weapons/Muzzle";
    gun.EditSettings().projectileSpeed = 150;
    gun.Damage().explosive = true;
    const glm::vec3 muzzle(0, 1.2f, 0), impact(0, 1.2f, 15.5f);
    Frames(1);
    // The reference picture: later glows are compared with it at the same point, which takes the
    // scene's own brightness out of the result.
    const Image before = Draw();

    ASSERT_TRUE(gun.Launch());
    Frames(1);
    const Image flash = Draw();
    EXPECT_GT(Glow(flash, muzzle), Glow(before, muzzle) + 25) << "the muzzle flash shows";

    // The distance takes 6.2 steps, so the shell lands on the seventh; with the frame before the
    // flash picture, nine have run by now.
    Frames(8);  // 15.5 m at 2.5 m a step
    ASSERT_EQ(LiveShells(), 0) << "the shell has landed";
    Frames(2);
    const Image burst = Draw();
    EXPECT_GT(Glow(burst, impact), Glow(before, impact) + 25) << "the blast shows where the shell landed";

    // Five seconds, enough for the blast effect to fade fully.
    Frames(300);
    const Image after = Draw();
    EXPECT_NEAR(Glow(after, impact), Glow(before, impact), 3) << "and is gone again";
}
