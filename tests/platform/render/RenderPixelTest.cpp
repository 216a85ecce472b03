/*
 * Draws small scenes and canvases with the real Renderer into an offscreen frame, reads the pixels
 * back and checks colours where known world or canvas points must land. Window, renderer and font
 * are made once for the suite and shared, so a test that changes the renderer's settings has to
 * put them back. Render() runs a whole frame in order, from BeginFrame through camera, canvas,
 * Present and EndFrame to ReadFrame. TestScene supplies the scene and maps world points to pixels,
 * while MeanDifference and InkIn reduce images to single numbers.
 */
#include "platform/engine/Log.h"
#include "platform/engine/MathUtil.h"
#include "platform/render/Canvas.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenshotCapture.h"
#include "platform/render/ShaderSources.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace mg;

namespace {

// A quarter of the 1280 x 720 canvas in each direction, so canvas coordinates divided by 4 give
// pixels.
constexpr int kW = 320, kH = 180;

// Small offscreen scene: a red box on a grey ground under a sky, seen from behind and above.
struct TestScene {
    Mesh ground{MakePlane(60, 60, 1, 1)};
    Mesh box{MakeBox({2, 2, 2})};
    Mesh ball{MakeSphere(0.6f, 16, 12)};
    // Tests change these after Add and render again without a second Add, so the scene's items
    // have to refer to them. They must live as long as the scene is drawn.
    Material groundMat, boxMat, ballMat;
    RenderScene scene;
    CameraView camera;

    TestScene()
    {
        groundMat.color = {0.5f, 0.5f, 0.5f, 1};
        // No highlight, so the ground's brightness does not hang on where the camera stands.
        groundMat.specular = 0;
        boxMat.color = {0.85f, 0.1f, 0.1f, 1};
        ballMat.color = {1, 1, 1, 1};
        ballMat.emission = {2.5f, 2.2f, 1.6f};  // bright enough to bloom
        camera.position = {0, 5, -9};
        // Aims at the box's centre, which therefore projects to the middle of the frame.
        camera.rotation = LookRotation(glm::vec3(0, 1, 0) - camera.position);
        camera.farPlane = 200;
        // The light travels toward +x and away from the camera, so the box's shadow falls to its
        // right, where the camera can see it.
        scene.environment.light.direction = glm::normalize(glm::vec3(1, -1.2f, 0.4f));
        Rebuild();
    }
    void Rebuild()
    {
        // Emptied first so that a second call does not draw the objects twice. The environment
        // keeps its values.
        scene.items.clear();
        scene.Add(ground, groundMat, glm::mat4(1.0f));
        scene.Add(box, boxMat, glm::translate(glm::mat4(1.0f), {0, 1, 0}));
        scene.Add(ball, ballMat, glm::translate(glm::mat4(1.0f), {-2.5f, 2.5f, 1}));
    }
    // Pixel of a world point in the read-back image (rows top to bottom).
    glm::ivec2 Pixel(const glm::vec3& world) const
    {
        // Screen y counts up from the bottom while image rows count down from the top: y = 90.0
        // becomes row 180 - 1 - 90 = 89. Nothing is clamped, so the point has to be in view.
        const glm::vec3 s = WorldToScreenPoint(camera, kW, kH, world);
        return {int(s.x), kH - 1 - int(s.y)};
    }
};

// Weighted brightness from 0 to 255, with green counting most. The channels widen to int before
// the sum, so 255 * 10 does not overflow.
int Luma(glm::u8vec4 c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

// Average absolute difference per stored component, on the 0 to 255 scale. Both images must have
// the same size, as a's length drives the loop over b; 0.0 means they are identical.
double MeanDifference(const Image& a, const Image& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / double(a.pixels.size());
}

// Counts the pixels that ink accepts in a rectangle whose right and bottom edges are left out, so
// two areas sharing an edge count no pixel twice. Parts outside the image are cut off, not read.
int InkIn(const Image& img, int x0, int y0, int x1, int y1, const std::function<bool(glm::u8vec4)>& ink)
{
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
            n += ink(img.At(x, y));
    return n;
}

class RenderPixelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // SDL reads this when its video part starts, so it has to be set before the window is
        // created.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings settings;
        settings.width = kW;
        settings.height = kH;
        settings.offscreen = true;
        // The raw pointer takes over ownership; TearDownTestSuite deletes it. When creation gives
        // null, no renderer is made and SetUp reports the lack of a context.
        s_Window = Window::Create(settings).release();
        if (s_Window) {
            RendererSettings rs;
            rs.shadowMapSize = 1024;
            s_Renderer = new Renderer(rs);
        }
        s_Font = Font::LoadDefault();
    }
    static void TearDownTestSuite()
    {
        // The renderer goes first, while the window and its GL context that it draws with still
        // exist.
        delete s_Renderer;
        delete s_Window;
        s_Renderer = nullptr;
        s_Window = nullptr;
        s_Font.reset();
    }
    // A fatal failure here keeps the test body from running, so the tests can use s_Renderer
    // without checking it.
    void SetUp() override { ASSERT_NE(s_Renderer, nullptr) << "no offscreen GL context"; }

    // Draws one full frame and returns its pixels. The canvas comes after the camera so that it
    // lies on top, and an empty paint skips it. BeginFrame gets the same arguments on each call,
    // so an unchanged scene can be expected to give the same image.
    Image Render(const TestScene& t, const std::function<void(Canvas&)>& paint = {})
    {
        s_Renderer->BeginFrame(kW, kH, 1.25f);
        s_Renderer->RenderCamera(t.scene, t.camera);
        if (paint) {
            Canvas canvas;
            canvas.SetFrameSize(kW, kH);
            paint(canvas);
            s_Renderer->RenderCanvas(canvas);
        }
        s_Renderer->Present(s_Window->DrawableWidth(), s_Window->DrawableHeight());
        s_Renderer->EndFrame();
        return s_Renderer->ReadFrame();
    }
    // Canvas alone over opaque black: with the items gone and a solid clear, any other colour in
    // the image comes from paint.
    Image Render2D(const std::function<void(Canvas&)>& paint)
    {
        TestScene t;
        t.camera.clear = CameraClear::SolidColor;
        t.camera.clearColor = {0, 0, 0, 1};
        t.scene.items.clear();
        return Render(t, paint);
    }

    static inline Window* s_Window = nullptr;
    static inline Renderer* s_Renderer = nullptr;
    static inline FontPtr s_Font;
};

}  // namespace

TEST_F(RenderPixelTest, SceneShowsSkyGroundAndLitBox)
{
    TestScene t;
    const Image img = Render(t);
    if (std::getenv("MG_RENDER_TEST_SHOTS"))
        SavePng(std::filesystem::path(MG_BINARY_DIR) / "render-test-scene.png", img);
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);
    const glm::u8vec4 box = img.At(t.Pixel({0, 1, -1}).x, t.Pixel({0, 1, -1}).y);  // front face centre
    EXPECT_GT(box.r, 2 * box.g) << "box";
    const glm::u8vec4 sky = img.At(kW / 2, 2);
    EXPECT_GT(sky.b, sky.r) << "sky";
    const glm::ivec2 g = t.Pixel({-6, 0, -3});
    const glm::u8vec4 ground = img.At(g.x, g.y);
    EXPECT_NEAR(ground.r, ground.g, 12) << "ground is grey";
    EXPECT_GT(ground.r, 40);
    // The light comes steeply from above: the top face is brighter than the front one.
    const glm::ivec2 top = t.Pixel({0, 2, 0.3f}), front = t.Pixel({0, 1, -1});
    // The light meets the top at a cosine of about 0.74 and the front at about 0.25, hence the
    // wide margin.
    EXPECT_GT(img.At(top.x, top.y).r, img.At(front.x, front.y).r + 30);
}

TEST_F(RenderPixelTest, OneSidedSurfacesAreCulledFromBehind)
{
    TestScene t;
    t.scene.items.clear();
    t.scene.Add(t.ground, t.boxMat, glm::mat4(1.0f));  // a red floor, facing up
    t.camera.clear = CameraClear::SolidColor;
    t.camera.clearColor = {0, 0, 1, 1};
    t.camera.position = {0, 10, 0};
    // Looking straight down, the view is parallel to the Y axis, so another up vector has to be
    // given for the rotation to be defined.
    t.camera.rotation = LookRotation({0, -1, 0}, {0, 0, 1});
    Image img = Render(t);
    EXPECT_GT(img.At(kW / 2, kH / 2).r, 100) << "seen from above";
    t.camera.position = {0, -10, 0};
    t.camera.rotation = LookRotation({0, 1, 0}, {0, 0, 1});
    img = Render(t);
    // The clear colour is not shaded, so it can be compared exactly.
    EXPECT_EQ(img.At(kW / 2, kH / 2), glm::u8vec4(0, 0, 255, 255)) << "from below only the clear colour";
    // Set on the material alone; the item added above has to pick it up. The red limit below is
    // lower than from above because the underside faces away from the light.
    t.boxMat.doubleSided = true;
    img = Render(t);
    EXPECT_GT(img.At(kW / 2, kH / 2).r, 50) << "double-sided shows from below";
    EXPECT_LT(img.At(kW / 2, kH / 2).b, 30) << "double-sided shows from below";
}

TEST_F(RenderPixelTest, ShadowsFogAndTextureOffsetChangeWhatTheyShould)
{
    TestScene t;
    // The ground just past the box along the light's way is in its shadow.
    const glm::vec3 d = t.scene.environment.light.direction;
    // The point is about (1.67, 0, 0.67), beyond the box's side at x = 1. The line from it to the
    // sun meets that side at a height of about 0.8, below the top at 2, so the box blocks the
    // light.
    const glm::vec3 shadowed = glm::vec3(0, 0, 0) + glm::vec3(d.x, 0, d.z) / glm::length(glm::vec2(d.x, d.z)) * 1.8f;
    const glm::ivec2 p = t.Pixel(shadowed);
    const Image withShadow = Render(t);
    t.scene.environment.light.shadows = false;
    const Image without = Render(t);
    EXPECT_LT(Luma(withShadow.At(p.x, p.y)) + 15, Luma(without.At(p.x, p.y)));
    const glm::ivec2 open = t.Pixel({-5, 0, -4});  // far from any caster: unchanged
    EXPECT_NEAR(Luma(withShadow.At(open.x, open.y)), Luma(without.At(open.x, open.y)), 3);

    t.scene.environment.fog.mode = FogMode::Linear;
    t.scene.environment.fog.color = {0, 1, 0};
    t.scene.environment.fog.start = 15;
    t.scene.environment.fog.end = 30;
    const Image fogged = Render(t);
    // The far point is about 34 from the camera, past the fog's end at 30; the near one is about 7
    // away, before its start at 15. Shadows are still off, so the comparison is with the image
    // drawn without them.
    const glm::ivec2 far = t.Pixel({0, 0, 25}), near = t.Pixel({-1.5f, 0, -5});
    EXPECT_GT(fogged.At(far.x, far.y).g, without.At(far.x, far.y).g + 40) << "far ground turns fog green";
    EXPECT_NEAR(fogged.At(near.x, near.y).g, without.At(near.x, near.y).g, 3) << "near ground keeps its colour";

    Image checker(2, 2, {255, 255, 255, 255});
    checker.Set(1, 0, {0, 0, 0, 255});
    checker.Set(0, 1, {0, 0, 0, 255});
    TextureSettings nearest;
    // Blending or smaller mip levels would mix the squares into grey and weaken the black to white
    // change measured below.
    nearest.filter = TextureFilter::Nearest;
    nearest.mipmaps = false;
    t.groundMat.texture = std::make_shared<Texture>(checker, nearest);
    t.groundMat.textureScale = {6, 6};
    t.scene.environment.fog.mode = FogMode::Off;
    const Image before = Render(t);
    // One repeat is two texels wide, so 0.5 of a repeat is one texel and black and white trade
    // places. The offset has to act after the scale: multiplied by 6 it would be three whole
    // repeats and change nothing.
    t.groundMat.textureOffset.x += 0.5f;  // half a square: every square flips
    const Image after = Render(t);
    const glm::ivec2 q = t.Pixel({-3.7f, 0, -3.7f});
    EXPECT_GT(std::abs(Luma(before.At(q.x, q.y)) - Luma(after.At(q.x, q.y))), 60);
}

TEST_F(RenderPixelTest, EveryQualitySettingKeepsThePictureAndEffectsOffDrawTheSame)
{
    TestScene t;
    const glm::vec3 d = t.scene.environment.light.direction;
    const glm::vec3 shadowed = glm::vec3(d.x, 0, d.z) / glm::length(glm::vec2(d.x, d.z)) * 1.8f;
    const glm::ivec2 p = t.Pixel(shadowed), open = t.Pixel({-5, 0, -4});
    // Kept so that the shared renderer can be returned to it for the tests that follow.
    const RendererSettings before = s_Renderer->Settings();
    const RendererSettings qualities[] = {{2048, true}, {1024, false}, {512, false}};
    t.scene.environment.light.shadows = false;
    // The reference without shadows. Each setting must darken the shadowed point against it and
    // leave the open ground as it is.
    const Image unlit = Render(t);
    t.scene.environment.light.shadows = true;
    for (const RendererSettings& q : qualities) {
        s_Renderer->Configure(q);
        const Image img = Render(t);
        EXPECT_LT(Luma(img.At(p.x, p.y)) + 15, Luma(unlit.At(p.x, p.y))) << q.shadowMapSize;
        EXPECT_NEAR(Luma(img.At(open.x, open.y)), Luma(unlit.At(open.x, open.y)), 3) << q.shadowMapSize;
    }
    s_Renderer->Configure(before);

    // One mip level per tap changes the far textured ground, and the texture returns to two levels
    // when asked, though it was uploaded before either change.
    Image stripes(64, 64, {255, 255, 255, 255});
    // Columns one texel wide, repeated 20 times, are finer than a pixel in the distance, so the
    // choice of mip level shows there.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; x += 2)
            stripes.Set(x, y, {0, 0, 0, 255});
    t.groundMat.texture = std::make_shared<Texture>(stripes);
    t.groundMat.textureScale = {20, 20};
    t.scene.environment.light.shadows = false;
    const Image trilinear = Render(t);
    RendererSettings nearestLevel = before;
    nearestLevel.trilinearFiltering = false;
    s_Renderer->Configure(nearestLevel);
    EXPECT_GT(MeanDifference(trilinear, Render(t)), 0.05) << "one mip level";
    s_Renderer->Configure(before);
    // An exact match shows that the filter was set back on a texture already in use; a filter
    // fixed at upload would leave a difference.
    EXPECT_EQ(MeanDifference(trilinear, Render(t)), 0.0) << "two mip levels again";
    t.groundMat.texture = nullptr;
    t.scene.environment.light.shadows = true;

    // Without effects the camera draws straight into the frame; through the 8-bit and the bright
    // scene targets with effects that change nothing, the picture is the same.
    const Image direct = Render(t);
    // Enabled with no strength: the image takes the longer path through a scene target, yet should
    // look unchanged.
    t.camera.effects.vignette.enabled = true;
    t.camera.effects.vignette.intensity = 0;
    t.camera.effects.vignette.chromaticAberration = 0;
    EXPECT_LT(MeanDifference(direct, Render(t)), 0.2) << "8-bit scene target";
    // The brighter target joins in here, and the limit rises from 0.2 to 0.6 to allow for more
    // rounding.
    t.camera.effects.bloom.enabled = true;
    t.camera.effects.bloom.intensity = 0;
    EXPECT_LT(MeanDifference(direct, Render(t)), 0.6) << "bright scene target";
}

TEST_F(RenderPixelTest, EveryImageEffectChangesTheFrame)
{
    TestScene t;
    const Image base = Render(t);
    // Without an exact repeat, the differences measured below could come from the renderer itself
    // and not from an effect.
    EXPECT_EQ(MeanDifference(base, Render(t)), 0.0) << "rendering is repeatable";
    struct Case {
        const char* name;
        std::function<void(PostEffects&)> enable;
    };
    const Case cases[] = {
        {"bloom", [](PostEffects& e) { e.bloom.enabled = true, e.bloom.lensFlares = false; }},
        {"vignette", [](PostEffects& e) { e.vignette.enabled = true; }},
        {"colour curves", [](PostEffects& e) { e.curves = DefaultGradeCurves(), e.curves.enabled = true; }},
        {"noise and grain", [](PostEffects& e) { e.grain.enabled = true; }},
    };
    for (const auto& c : cases) {
        // Back to the defaults on each turn, so that a difference belongs to one effect and not to
        // those before it.
        t.camera.effects = {};
        c.enable(t.camera.effects);
        EXPECT_GT(MeanDifference(base, Render(t)), 0.3) << c.name;
    }
    // Lens flares add to bloom on their own.
    t.camera.effects = {};
    t.camera.effects.bloom.enabled = true;
    t.camera.effects.bloom.lensFlares = false;
    const Image bloom = Render(t);
    t.camera.effects.bloom.lensFlares = true;
    t.camera.effects.bloom.flareIntensity = 1.0f;
    EXPECT_GT(MeanDifference(bloom, Render(t)), 0.05) << "lens flares";
    // Bloom brightens around the glowing ball; vignette darkens the corners, not the centre.
    const glm::ivec2 ball = t.Pixel({-2.5f, 2.5f, 1});
    // Fourteen pixels to the right of the ball's centre, where the glow has to spread.
    EXPECT_GT(Luma(bloom.At(ball.x + 14, ball.y)), Luma(base.At(ball.x + 14, ball.y)) + 5);
    t.camera.effects = {};
    t.camera.effects.vignette.enabled = true;
    // Colour fringes off, so that what remains is the darkening.
    t.camera.effects.vignette.chromaticAberration = 0;
    const Image vignette = Render(t);
    EXPECT_LT(Luma(vignette.At(1, 1)) + 20, Luma(base.At(1, 1)));
    EXPECT_NEAR(Luma(vignette.At(kW / 2, kH / 2)), Luma(base.At(kW / 2, kH / 2)), 2);
}

TEST_F(RenderPixelTest, ParticlesAndStackedCameras)
{
    TestScene t;
    const Image base = Render(t);
    ParticleSettings flash = ParticlePresets::Explosion();
    // No spawn radius and almost no speed keep the 20 particles piled on one point, so the pixel
    // checked there is covered.
    flash.spawnRadius = 0;
    flash.speedMin = flash.speedMax = 0.01f;
    ParticleSystem fire(flash, 5);
    fire.Emit(20, {0, 2.5f, -3});
    t.scene.Add(fire);
    const Image burst = Render(t);
    const glm::ivec2 p = t.Pixel({0, 2.5f, -3});
    EXPECT_GT(Luma(burst.At(p.x, p.y)), Luma(base.At(p.x, p.y)) + 40);

    // A second camera on the right half that clears to green; the left half keeps the first camera.
    CameraView overlay = t.camera;
    overlay.viewport = {0.5f, 0, 0.5f, 1};
    overlay.clear = CameraClear::SolidColor;
    overlay.clearColor = {0, 1, 0, 1};
    RenderScene empty;
    // Driven by hand because Render() draws one camera per frame, and these stack two between
    // BeginFrame and ReadFrame.
    s_Renderer->BeginFrame(kW, kH, 0);
    s_Renderer->RenderCamera(t.scene, t.camera);
    s_Renderer->RenderCamera(empty, overlay);
    const Image stacked = s_Renderer->ReadFrame();
    EXPECT_EQ(stacked.At(kW * 3 / 4, kH / 2), glm::u8vec4(0, 255, 0, 255));
    // Pixel (80, 2) is outside the second camera's rectangle, so its clear must stop at the edge
    // and not wipe the whole frame.
    EXPECT_EQ(stacked.At(kW / 4, 2), burst.At(kW / 4, 2));
    // A depth-only camera draws over what is there.
    overlay.viewport = {0, 0, 1, 1};
    // Over the full frame with nothing to draw, the image must stay identical: clearing depth may
    // not touch colour.
    overlay.clear = CameraClear::DepthOnly;
    s_Renderer->BeginFrame(kW, kH, 0);
    s_Renderer->RenderCamera(t.scene, t.camera);
    s_Renderer->RenderCamera(empty, overlay);
    EXPECT_EQ(MeanDifference(s_Renderer->ReadFrame(), burst), 0.0);
}

TEST_F(RenderPixelTest, CanvasMarkerLandsOnTheProjectedObject)
{
    // What a floating hit-point bar does: world -> viewport -> canvas, then draw there.
    TestScene t;
    const glm::vec3 top(0, 2, 0);
    const glm::vec3 v = WorldToViewportPoint(t.camera, t.camera.Aspect(kW, kH), top);
    const Image img = Render(t, [&](Canvas& canvas) {
        // Viewport y points up and canvas y points down; the conversion has to flip it or the
        // marker would land mirrored.
        const glm::vec2 c = canvas.ViewportToCanvas({v.x, v.y});
        canvas.DrawRect({c.x - 8, c.y - 8, 16, 16}, {1, 0, 1, 1});
    });
    const glm::ivec2 p = t.Pixel(top);
    EXPECT_EQ(img.At(p.x, p.y), glm::u8vec4(255, 0, 255, 255));
    // The square is 16 canvas units, or 4 pixels, so it ends about 2 pixels from its centre and 10
    // is well outside.
    EXPECT_NE(img.At(p.x + 10, p.y), glm::u8vec4(255, 0, 255, 255));
}

TEST_F(RenderPixelTest, SpritesFillsClipsAndColour)
{
    Image white(4, 4, {255, 255, 255, 255});
    auto atlas = SpriteAtlas::FromJson(white, R"({"sprites": {"dot": {"x": 0, "y": 0, "w": 4, "h": 4}}})", "t");
    ASSERT_NE(atlas, nullptr);
    // Canvas 1280 x 720 on a 320 x 180 frame: one pixel is four canvas units.
    const Image img = Render2D([&](Canvas& c) {
        SpriteStyle tint;
        // Half of 255 is 127.5, which comes out as 128 over black. The rectangle covers pixels 10
        // to 60, so (30, 30) is in it and (5, 5) is not.
        tint.color = {0, 1, 0, 0.5f};
        c.DrawSprite(*atlas, "dot", {40, 40, 200, 200}, tint);
        SpriteStyle half;
        half.fill = FillMode::Horizontal;
        // The whole sprite spans pixels 100 to 150 across. Filled to half it stops at 125, between
        // the samples at 110 and 140.
        half.fillAmount = 0.5f;
        c.DrawSprite(*atlas, "dot", {400, 40, 200, 200}, half);
        // The clip covers pixels 200 to 225 across and 10 to 35 down, while the rectangle would
        // reach 250 and 60. The samples at x = 240 and y = 45 are therefore cut off by the clip
        // alone.
        c.PushClip({800, 40, 100, 100});
        c.DrawRect({800, 40, 200, 200}, {1, 0, 0, 1});
        c.PopClip();
    });
    EXPECT_EQ(img.At(30, 30), glm::u8vec4(0, 128, 0, 255)) << "half-transparent green over black";
    EXPECT_EQ(img.At(5, 5), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(img.At(110, 30), glm::u8vec4(255, 255, 255, 255)) << "left half of the fill";
    EXPECT_EQ(img.At(140, 30), glm::u8vec4(0, 0, 0, 255)) << "right half is empty";
    EXPECT_EQ(img.At(210, 20), glm::u8vec4(255, 0, 0, 255)) << "inside the clip";
    EXPECT_EQ(img.At(240, 20), glm::u8vec4(0, 0, 0, 255)) << "right of the clip";
    EXPECT_EQ(img.At(210, 45), glm::u8vec4(0, 0, 0, 255)) << "below the clip";
}

TEST_F(RenderPixelTest, KoreanLabelIsDrawnInsideItsRectangle)
{
    ASSERT_NE(s_Font, nullptr);
    // In pixels the label runs from 25 to 225 across and from 50 to 90 down, with its middle at x
    // = 125.
    const CanvasRect label{100, 200, 800, 160};
    TextStyle style;
    style.size = 96;
    style.align = TextAlign::Center;
    style.verticalAlign = TextVerticalAlign::Middle;
    // Every other character recoloured, as the widget kit does for colour tags.
    style.colors = {{1, 1, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 1}};
    const Image img = Render2D([&](Canvas& c) { c.DrawText(*s_Font, "한국어 라벨", label, style); });
    // Red is high in both white and yellow, so this counts the text whatever its colour.
    auto lit = [](glm::u8vec4 p) { return p.r > 100; };
    const int x0 = int(label.x / 4), y0 = int(label.y / 4), x1 = int(label.Right() / 4), y1 = int(label.Bottom() / 4);
    const int inside = InkIn(img, x0, y0, x1, y1, lit);
    EXPECT_GT(inside, 400) << "glyphs drawn";
    // Equal counts for the whole frame and the label mean that no glyph spills over the edge.
    EXPECT_EQ(InkIn(img, 0, 0, kW, kH, lit), inside) << "nothing outside the label";
    // Centred: ink on both sides of the middle; the yellow second character shows.
    const int mid = (x0 + x1) / 2;
    EXPECT_GT(InkIn(img, x0, y0, mid, y1, lit), 100);
    EXPECT_GT(InkIn(img, mid, y0, x1, y1, lit), 100);
    // White text and its grey edges have red equal to blue, so high red with low blue can come
    // just from the yellow glyphs.
    EXPECT_GT(InkIn(img, x0, y0, x1, y1, [](glm::u8vec4 p) { return p.r > 150 && p.b < 60; }), 30);
    // Each Hangul syllable is its own picture, not a missing-glyph box.
    const Image one = Render2D([&](Canvas& c) { c.DrawText(*s_Font, "한", label, style); });
    const Image other = Render2D([&](Canvas& c) { c.DrawText(*s_Font, "국", label, style); });
    EXPECT_GT(InkIn(one, x0, y0, x1, y1, lit), 100);
    // If the font drew the same box for both syllables, the two images would match and this would
    // stay at 0.
    int differ = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            differ += std::abs(Luma(one.At(x, y)) - Luma(other.At(x, y))) > 100;
    EXPECT_GT(differ, 40);
}

TEST_F(RenderPixelTest, ScreenshotWritesTheLastFrame)
{
    TestScene t;
    const auto file = std::filesystem::path(MG_BINARY_DIR) / "render-test-shot.png";
    // A picture left by an earlier run would otherwise let the file check pass with nothing
    // written.
    std::filesystem::remove(file);
    ScreenshotCapture capture(file, 3);
    int frames = 0;
    Image last;
    // AfterFrame ends the loop, and last then holds the frame that was captured. The count of 3
    // checks that it neither fires early nor late.
    while (true) {
        last = Render(t);
        ++frames;
        if (capture.AfterFrame(*s_Renderer))
            break;
    }
    EXPECT_EQ(frames, 3);
    ASSERT_TRUE(capture.Succeeded());
    const auto png = LoadImageFile(file);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, kW);
    EXPECT_EQ(png->height, kH);
    // PNG is lossless, so the file has to give back each pixel exactly.
    EXPECT_EQ(png->pixels, last.pixels);
    // A folder that does not exist has to be reported by the return value.
    EXPECT_FALSE(s_Renderer->SaveScreenshot("/nonexistent-dir/shot.png"));
    std::filesystem::remove(file);
}

TEST_F(RenderPixelTest, BrokenShaderIsNamedWithTheDriverMessage)
{
    GlProgram program;
    std::string error;
    // The vertex stage is fine and the fragment stage uses an undeclared name, so the error must
    // give both the stage and the driver's own text.
    EXPECT_FALSE(program.Build("broken", shaders::kFullscreenVertex,
                               "#version 330 core\nout vec4 o;\nvoid main() { o = undefined_thing; }\n", error));
    EXPECT_NE(error.find("fragment"), std::string::npos) << error;
    EXPECT_NE(error.find("undefined_thing"), std::string::npos) << error;
    EXPECT_FALSE(program.Valid());
    // This style starts the test program afresh for the child instead of carrying on from a bare
    // fork, which matters when other threads may be running, as GL drivers can have.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so the exit does not end this run. Here the vertex source
    // is the broken one, and the child must leave with code 2 and name that stage on stderr.
    EXPECT_EXIT(
        {
            GlProgram p;
            p.BuildOrExit("sky-test", "#version 330 core\nvoid main() { nope }\n", shaders::kSkyFragment);
        },
        ::testing::ExitedWithCode(2), "shader \"sky-test\" failed to compile: vertex stage");
}
