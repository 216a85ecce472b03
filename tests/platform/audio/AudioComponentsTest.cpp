#include "AudioTestUtil.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioFrameSystem.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace mg;
namespace fs = std::filesystem;

namespace {

class AudioScenes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One folder a test: ctest runs the cases as parallel processes, which would rewrite each
        // other's clip while it is being read.
        root = fs::path(MG_BINARY_DIR) / "test-audio-scenes" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root / "Sound");
        const auto wav = mgtest::WavFile(1, 1, 8000, 16, std::vector<uint8_t>(16000, 0x10));  // 1 s
        std::ofstream(root / "Sound/engine.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        resources = std::make_unique<Resources>(std::vector<fs::path>{root});
        registry.Set<Resources>(resources.get());
        registry.Set<AudioSystem>(&audio);
        RegisterAudioComponents(types);
        registry.Set<ComponentTypes>(&types);
        app.AddSystem(FramePhase::Audio, frame);
    }

    // One frame of the real loop, so the frame system runs where the program runs it.
    void Frame() { app.RunFrame(1.0 / 60.0); }

    GameObject* Build(Scene& scene, const std::string& json)
    {
        std::string error;
        tmpl = ObjectTemplate::Parse(json, "test", error);
        EXPECT_TRUE(tmpl) << error;
        return tmpl ? scene.Instantiate(*tmpl) : nullptr;
    }

    fs::path root;
    std::unique_ptr<Resources> resources;
    std::shared_ptr<NullAudioBackend> backend = std::make_shared<NullAudioBackend>("test");
    AudioSystem audio{backend};
    ComponentTypes types;
    Registry registry;
    ScopedRegistry scoped{registry};
    Time time;
    Clock clock;
    SceneManager scenes;
    Application app{time, clock, scenes};
    AudioFrameSystem frame{audio, time};
    std::unique_ptr<ObjectTemplate> tmpl;
};

}  // namespace

TEST_F(AudioScenes, TemplateSourceStartsByItselfAndFollowsItsObject)
{
    scenes.Register("World_01", [this](Scene& scene) {
        GameObject& rig = scene.CreateObject("Rig");
        GameObject* tank = Build(scene, R"({ "name": "Tank", "position": [0, 0, 4], "components": [
            { "type": "AudioSource", "clip": "Sound/engine", "loop": true, "spatialBlend": 0.8, "volume": 0.5 } ] })");
        tank->GetTransform().SetParent(&rig.GetTransform());
        return true;
    });
    scenes.LoadScene("World_01");
    scenes.ApplyPendingLoad();
    Scene& scene = *scenes.ActiveScene();
    AudioSource* engine = scene.Find("Rig/Tank")->GetComponent<AudioSource>();
    ASSERT_TRUE(engine);
    EXPECT_TRUE(engine->IsPlaying());
    EXPECT_TRUE(engine->Loop());
    EXPECT_FLOAT_EQ(engine->Volume(), 0.5f);
    EXPECT_EQ(engine->Player().SourceCount(), 2);

    scene.Find("Rig")->GetTransform().SetPosition({10, 0, 0});
    Frame();
    bool found = false;
    for (uint32_t id = 1; id <= 2; ++id)
        if (const SourceParams* p = backend->Params(id); p && !p->relative) {
            EXPECT_EQ(p->position, glm::vec3(10, 0, 4));
            found = true;
        }
    EXPECT_TRUE(found);

    // Disabling silences it; enabling starts it again by itself.
    engine->Owner().SetActive(false);
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_FALSE(engine->Play());
    EXPECT_EQ(audio.SourcesInUse(), 0);
    engine->Owner().SetActive(true);
    EXPECT_TRUE(engine->IsPlaying());
}

TEST_F(AudioScenes, SceneChangeStopsEverySoundOfTheScene)
{
    scenes.Register("Lobby", [this](Scene& scene) {
        GameObject& manager = scene.CreateObject("SoundManager");
        for (int i = 0; i < 30; ++i) {
            auto& source = manager.AddComponent<AudioSource>();
            source.SetPlayOnAwake(false);
            source.SetClip(audio.LoadClip("Sound/engine"));
            source.SetLoop(i % 3 == 0);
            source.SetSpatialBlend(0.5f);
            source.Play();
        }
        return true;
    });
    scenes.Register("Loading", [](Scene&) { return true; });
    scenes.LoadScene("Lobby");
    scenes.ApplyPendingLoad();
    Frame();
    ASSERT_EQ(audio.PlayerCount(), 30u);
    ASSERT_EQ(audio.SourcesInUse(), 60);

    scenes.LoadScene("Loading");
    Frame();
    EXPECT_EQ(scenes.ActiveSceneName(), "Loading");
    EXPECT_EQ(audio.PlayerCount(), 0u);
    EXPECT_EQ(audio.SourcesInUse(), 0);
    for (uint32_t id = 1; id <= 60; ++id)
        EXPECT_FALSE(backend->IsPlaying(id));
}

TEST_F(AudioScenes, ListenerFollowsTheCameraEnabledLast)
{
    Scene scene("World_02");
    GameObject& main = scene.CreateObject("MainCamera");
    main.AddComponent<AudioListener>();
    main.GetTransform().SetPosition({1, 2, 3});
    GameObject& turret = scene.CreateObject("TurretCamera");
    turret.AddComponent<AudioListener>();
    turret.GetTransform().SetPosition({0, 5, 0});
    turret.GetTransform().SetEulerAngles({0, 90, 0});  // looking along +X
    Frame();
    EXPECT_EQ(backend->ListenerPosition(), glm::vec3(0, 5, 0));
    EXPECT_NEAR(backend->ListenerForward().x, 1.0f, 1e-5f);

    turret.SetActive(false);
    main.GetTransform().SetPosition({4, 2, 3});
    Frame();
    EXPECT_EQ(backend->ListenerPosition(), glm::vec3(4, 2, 3));
}
