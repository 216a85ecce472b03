/*
 * Runs the title scene on real save files in a temporary folder and checks what the player sees,
 * what ends up on disk and which login requests go out. Several tests use two environments in
 * turn: the first writes a save and is destroyed, the second starts on the same folder and has to
 * cope with what it finds. SceneTestEnv supplies the device facts, steps the frames, records the
 * requests and carries out text commands such as touch, press and until-visible. The title ignores
 * touches for its first three seconds, so tests that need one to count wait for that first.
 */
#include "startup/TitleScene.h"

#include "core/Base64.h"
#include "core/TextData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "startup/TitleSceneCamera.h"
#include "tests/startup/SceneTestEnv.h"
#include "tests/support/FaultyFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

using startuptest::DeviceFacts;
using startuptest::SceneTestEnv;
namespace fs = std::filesystem;

namespace {

// Holds the folder that the environments of one test share. Tests that need a clean start for each
// row make a TempDir of their own inside the loop.
struct TitleTest : ::testing::Test {
    mgtest::TempDir folder;
    fs::path SaveFile() const { return folder / "mg.bin"; }

    // Reads the account from the file and not from a running env, so it shows what was really
    // saved. A file that cannot be read marks the test as failed, but a value is still returned.
    Account ReadSave() const
    {
        SaveData save;
        std::string error;
        EXPECT_TRUE(SaveData::ReadSaveFile(SaveFile(), save, error)) << error;
        return save.GetAccount();
    }
    // Lists the bad save files that were set aside under a new name. Their order is whatever the
    // directory gives, and the list may be empty, so check its size before using an element.
    std::vector<fs::path> KeptAside() const
    {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename().string().starts_with("mg.bin.unreadable-"))
                out.push_back(entry.path());
        return out;
    }
    static size_t Logins(const SceneTestEnv& env)
    {
        // Counts the login requests by their URL and leaves out others. The list belongs to one
        // env, so a second start counts from zero.
        return static_cast<size_t>(std::count_if(env.m_Http.m_Urls.begin(), env.m_Http.m_Urls.end(), [](const auto& u) {
            return u.find("/loginAccount.php?") != std::string::npos;
        }));
    }
    // The save notice as the title shows it in the account's language.
    static std::string NoticeText(SceneTestEnv& env, SAVE_NOTICE eNotice)
    {
        DataManager& dm = env.Data();
        // A text missing from the table becomes "?", so the caller's comparison has something to
        // fail on.
        return dm.GetTextData().GetText(SaveNoticeTextID(eNotice), dm.GetAccount().m_eLanguageOption).value_or("?");
    }
    // Waits out the three seconds before touches count.
    static void WaitForReady(SceneTestEnv& env)
    {
        // ASSERT_TRUE returns from this helper only. After a timeout the test is marked as failed,
        // but the caller still goes on.
        ASSERT_TRUE(env.Do("until-visible lbTouchtoStart 4")) << env.Error();
    }
};

}  // namespace

TEST_F(TitleTest, FirstStartStoresLocationAndIdentifierAndLogsIn)
{
    struct Case {
        int nLanguage;
        const char* location;  // null: none stored
        bool bLogin;
    };
    // The number is the device's language, the string the location stored for it: 23 gives "kr"
    // and a login, 6 gives "cn" and none. 40 still stores "Unknown", while 41 and 42 store nothing
    // and leave the account's default in place.
    const Case cases[] = {{23, "kr", true},      {6, "cn", false},    {0, "africa", true}, {31, "sh", true},
                          {40, "Unknown", true}, {41, nullptr, true}, {42, nullptr, true}};
    for (const Case& c : cases) {
        mgtest::TempDir data;
        {
            SceneTestEnv env(data.Path(), DeviceFacts{c.nLanguage, "dev-" + std::to_string(c.nLanguage)});
            env.Enter("Title");
            EXPECT_EQ(env.Data().m_nGameState, GameState::TITLE);
            EXPECT_TRUE(env.m_Device.KeepScreenAwake());
            // The whole list is compared, so a second request or a wrong parameter fails as well.
            // For language 23 the id is dev-23.
            const std::vector<std::string> expected =
                c.bLogin ? std::vector<std::string>{"http://127.0.0.1:8080/mossgrove/loginAccount.php?id=dev-" +
                                                    std::to_string(c.nLanguage) + "&ver=1.0.0&count=999&device=android"}
                         : std::vector<std::string>{};
            EXPECT_EQ(env.m_Http.m_Urls, expected) << c.nLanguage;
            EXPECT_TRUE(env.m_Problems.empty()) << env.m_Problems.front();
        }
        // The env is gone by now, so this reads what it left on disk.
        SaveData save;
        std::string error;
        ASSERT_TRUE(SaveData::ReadSaveFile(data / "mg.bin", save, error)) << c.nLanguage << ": " << error;
        const Account& account = save.GetAccount();
        EXPECT_EQ(account.m_strdeviceUniqueIdentifier, "dev-" + std::to_string(c.nLanguage));
        // The location is stored Base64-encoded. Where none is stored, the field must equal that
        // of a fresh Account.
        EXPECT_EQ(account.m_strLoc, c.location ? Base64Encode(c.location) : Account().m_strLoc) << c.nLanguage;
    }
}

TEST_F(TitleTest, ASecondStartChangesNothingInTheFile)
{
    {
        SceneTestEnv env(folder.Path(), DeviceFacts{23, "first-device"});
        env.Enter("Title");
    }
    const std::string before = mgtest::ReadFile(SaveFile());
    SceneTestEnv env(folder.Path(), DeviceFacts{10, "second-device"});
    env.Enter("Title");
    // 240 frames are four seconds, past the moment the title becomes ready, so a save made that
    // late would show up too.
    env.Frames(240);
    EXPECT_EQ(mgtest::ReadFile(SaveFile()), before);
    // A second save would have turned the first file into a backup, so a missing backup shows that
    // nothing was written again.
    EXPECT_FALSE(fs::exists(folder / "mg.bin.bak"));
    EXPECT_EQ(env.Data().GetAccount().GetLocation(), "kr");
    EXPECT_EQ(env.Data().GetAccount().m_strdeviceUniqueIdentifier, "first-device");
    // The login names the device the game runs on.
    ASSERT_EQ(env.m_Http.m_Urls.size(), 1u);
    EXPECT_NE(env.m_Http.m_Urls[0].find("id=second-device&"), std::string::npos);
}

TEST_F(TitleTest, TouchesCountAfterThreeSecondsWhileTheLabelBlinks)
{
    SceneTestEnv env(folder.Path());
    env.Enter("Title");
    const int64_t firstUpdate = env.m_Time.FrameCount();
    TitleScene* title = env.Controller<TitleScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(env.Do("expect-hidden lbTouchtoStart")) << env.Error();
    // Two early touches, one at once and one about a second later, must neither change the scene
    // nor leave a load pending.
    ASSERT_TRUE(env.Do("touch")) << env.Error();
    env.Frames(60);
    ASSERT_TRUE(env.Do("touch")) << env.Error();
    EXPECT_EQ(env.ActiveScene(), "Title");
    EXPECT_FALSE(env.m_Scenes.HasPendingLoad());

    // The bound of 400 frames ends the loop should the title never become ready.
    while (!title->m_bStart && env.m_Time.FrameCount() - firstUpdate < 400)
        env.Frames(1);
    // Three seconds at 60 frames a second are 180 updates. The + 1 counts the first update itself,
    // and one frame either way is allowed for rounding.
    EXPECT_NEAR(double(env.m_Time.FrameCount() - firstUpdate + 1), 180.0, 1.0);  // updates until ready
    EXPECT_TRUE(title->lbTouchtoStart->Owner().ActiveSelf());
    // Then hidden and shown again about every half second.
    std::vector<bool> shown;
    // 31 frames are just over one half-second blink, so each sample falls shortly after a change,
    // at about 0.52, 1.03, 1.55 and 2.07 s. Sampling exactly every 30 frames could land on either
    // side of it.
    for (int i = 0; i < 4; ++i) {
        env.Frames(31);
        shown.push_back(title->lbTouchtoStart->Owner().ActiveSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));

    ASSERT_TRUE(env.Do("touch")) << env.Error();
    EXPECT_TRUE(env.Do("until-scene Lobby 1")) << env.Error();
}

TEST_F(TitleTest, ConfirmKeysAndTheControllersAStartAsATouchDoes)
{
    // "Return", "Space", "Keypad Enter" through automation's keys; "A" as a controller reports it.
    const auto press = [](SceneTestEnv& env, const std::string& how) {
        if (how == "A") {
            const auto a = static_cast<int32_t>(mg::ControllerButton::A);
            // The button goes in as raw input events. Down and up get a frame each, so the press
            // is seen before the release arrives.
            env.m_Input.Inject({mg::InputEvent::Type::ControllerButtonDown, {}, 0, a});
            env.Frames(1);
            env.m_Input.Inject({mg::InputEvent::Type::ControllerButtonUp, {}, 0, a});
            env.Frames(1);
            return;
        }
        ASSERT_TRUE(env.Do("key " + how + " down")) << env.Error();
        ASSERT_TRUE(env.Do("key " + how + " up")) << env.Error();
    };
    for (const char* how : {"Return", "Space", "Keypad Enter", "A"}) {
        SCOPED_TRACE(how);
        mgtest::TempDir data;
        SceneTestEnv env(data.Path());
        env.Enter("Title");
        // A press this early must be ignored as an early touch is. The two frames after it give a
        // wrongly started load time to show.
        press(env, how);
        env.Frames(2);
        EXPECT_EQ(env.ActiveScene(), "Title") << "not before the label blinks";
        WaitForReady(env);
        press(env, how);
        EXPECT_TRUE(env.Do("until-scene Lobby 1")) << env.Error();
    }
}

TEST_F(TitleTest, ConfirmClosesABoxFirst)
{
    SceneTestEnv env(folder.Path(), DeviceFacts{6, "cn-device"});
    env.Enter("Title");
    WaitForReady(env);
    // The first Return acts as a touch of the title and opens the region box.
    ASSERT_TRUE(env.Do("key Return down")) << env.Error();
    ASSERT_TRUE(env.Do("key Return up")) << env.Error();
    EXPECT_TRUE(env.Do("expect-visible m_objMessageBox")) << env.Error();
    // With the box open the same key closes it, and must not also reach the title, which would
    // open the box again.
    ASSERT_TRUE(env.Do("key Return down")) << env.Error();
    ASSERT_TRUE(env.Do("key Return up")) << env.Error();
    EXPECT_TRUE(env.Do("expect-hidden m_objMessageBox")) << env.Error();
    EXPECT_EQ(env.ActiveScene(), "Title");
}

TEST_F(TitleTest, AChineseLocationGetsTheBoxAndNeverTheLobby)
{
    SceneTestEnv env(folder.Path(), DeviceFacts{6, "cn-device"});
    env.Enter("Title");
    EXPECT_EQ(Logins(env), 0u);
    WaitForReady(env);
    // Being ready does not open the box; it only answers a touch.
    EXPECT_TRUE(env.Do("expect-hidden m_objMessageBox")) << env.Error();
    ASSERT_TRUE(env.Do("touch")) << env.Error();
    EXPECT_TRUE(env.Do("expect-visible m_objMessageBox")) << env.Error();
    // Closing the box is not also a touch of the title, which would bring the box straight back.
    ASSERT_TRUE(env.Do("press btn_CloseMessageBox")) << env.Error();
    EXPECT_TRUE(env.Do("expect-hidden m_objMessageBox")) << env.Error();
    // Another touch brings the box back, so closing it once does not clear the way to the lobby.
    ASSERT_TRUE(env.Do("touch")) << env.Error();
    EXPECT_TRUE(env.Do("expect-visible m_objMessageBox")) << env.Error();
    env.Frames(120);
    EXPECT_EQ(env.ActiveScene(), "Title");
}

TEST_F(TitleTest, AStoredChineseLocationKeepsTheLobbyClosedOnAnyDevice)
{
    {
        SceneTestEnv env(folder.Path(), DeviceFacts{6, "cn-device"});
        env.Enter("Title");
    }
    // This device reports language 10, but the location stored at the first start is kept.
    SceneTestEnv env(folder.Path(), DeviceFacts{10, "cn-device"});
    env.Enter("Title");
    // The login goes by the device the game runs on now, while the lobby goes by the stored
    // location. That is why one request goes out here although the touch below still gets the box.
    EXPECT_EQ(Logins(env), 1u);
    WaitForReady(env);
    ASSERT_TRUE(env.Do("touch")) << env.Error();
    EXPECT_TRUE(env.Do("expect-visible m_objMessageBox")) << env.Error();
    env.Frames(30);
    EXPECT_EQ(env.ActiveScene(), "Title");
}

TEST_F(TitleTest, AGarbledSaveFallsBackToItsBackupAndSaysSo)
{
    {
        SceneTestEnv env(folder.Path());
        env.Enter("Title");
        // The first start saved a count of 999. Saving 5 moves that file to the backup, so once
        // the newer file is spoiled, the next start must come up with 999 again.
        env.Data().GetAccount().m_nCount = 5;
        ASSERT_TRUE(env.Data().SaveAccount());  // the first file becomes the backup
    }
    mgtest::WriteFile(SaveFile(), "this is not a save file");

    SceneTestEnv env(folder.Path());
    env.Enter("Title");
    EXPECT_EQ(env.Data().GetAccount().m_nCount, 999);  // the backup's account
    EXPECT_EQ(env.Data().GetAccount().m_strdeviceUniqueIdentifier, "device-1");
    // The spoiled file is set aside under another name with its bytes unchanged, not deleted or
    // overwritten.
    ASSERT_EQ(KeptAside().size(), 1u);
    EXPECT_EQ(mgtest::ReadFile(KeptAside()[0]), "this is not a save file");
    EXPECT_TRUE(env.Do("expect-visible m_objSaveNotice")) << env.Error();
    EXPECT_TRUE(env.Do("expect-text m_lbSaveNotice " + NoticeText(env, SAVE_NOTICE::e_RESTORED))) << env.Error();

    // The notice takes touches until it is closed.
    WaitForReady(env);
    // The title is already ready at this point, so it is the open notice alone that holds this
    // touch back.
    ASSERT_TRUE(env.Do("touch")) << env.Error();
    env.Frames(5);
    EXPECT_EQ(env.ActiveScene(), "Title");
    ASSERT_TRUE(env.Do("press btn_CloseSaveNotice")) << env.Error();
    // The press that closes the notice must not count as a touch of the title too.
    EXPECT_EQ(env.ActiveScene(), "Title");
    ASSERT_TRUE(env.Do("touch")) << env.Error();
    EXPECT_TRUE(env.Do("until-scene Lobby 1")) << env.Error();
}

TEST_F(TitleTest, AGarbledSaveWithoutBackupStartsAnewAndKeepsTheBadFile)
{
    // The length is given because the bytes begin with a NUL; without it the string would be
    // empty.
    mgtest::WriteFile(SaveFile(), std::string("\0\1\0\0\0\xff\xff\xff\xff", 9));
    SceneTestEnv env(folder.Path(), DeviceFacts{23, "kr-device"});
    env.Enter("Title");
    ASSERT_EQ(KeptAside().size(), 1u);
    // Read while the env is still running, so the new account must have been written during the
    // start and not at shutdown.
    const Account saved = ReadSave();
    EXPECT_EQ(saved.GetLocation(), "kr");
    EXPECT_EQ(saved.m_strdeviceUniqueIdentifier, "kr-device");
    EXPECT_TRUE(env.Do("expect-visible m_objSaveNotice")) << env.Error();
    EXPECT_TRUE(env.Do("expect-text m_lbSaveNotice " + NoticeText(env, SAVE_NOTICE::e_NEW_GAME))) << env.Error();
    EXPECT_EQ(Logins(env), 1u);
}

TEST_F(TitleTest, ASaveThatFailsOrCannotBeReadIsToldAndTheFileIsLeftAlone)
{
    struct Case {
        const char* name;
        const char* failOp;  // every call of it fails
        int err;
        bool bSaveBefore;  // a good save lies there from an earlier run
        SAVE_NOTICE eNotice;
    };
    // In the first row no write succeeds and no save exists yet, so the player is told that
    // nothing was saved. In the second a good save cannot be read, and it must be left as it is,
    // not replaced by a new account.
    const Case cases[] = {
        {"a full disk at the first start", "write", ENOSPC, false, SAVE_NOTICE::e_NOT_SAVED},
        {"a save the disk cannot read", "read", EIO, true, SAVE_NOTICE::e_HELD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mgtest::TempDir data;
        const fs::path file = data / "mg.bin";
        std::string error;
        if (c.bSaveBefore) {
            // Written straight to the folder before any fault is set, so this save is complete.
            ASSERT_TRUE(SaveData::WriteSaveFile(file, SaveData(), error)) << error;
        }
        const std::string before = c.bSaveBefore ? mgtest::ReadFile(file) : std::string();
        mgtest::FaultyFiles disk;  // outlives the env, whose shutdown may still save through it
        disk.FailEvery(c.failOp, c.err);
        SceneTestEnv env(data.Path());
        // The faulty layer goes in before the title is entered, so the title's own reads and
        // writes meet the failure.
        env.m_Registry.Set<mg::FileLayer>(&disk);
        env.Enter("Title");
        env.Frames(2);
        EXPECT_TRUE(env.Do("expect-visible m_objSaveNotice")) << env.Error();
        EXPECT_TRUE(env.Do("expect-text m_lbSaveNotice " + NoticeText(env, c.eNotice))) << env.Error();
        ASSERT_TRUE(env.Do("press btn_CloseSaveNotice")) << env.Error();
        env.Frames(2);
        // Once closed, the notice must not come back, even though the fault is still there.
        EXPECT_FALSE(env.Do("expect-visible m_objSaveNotice")) << "told once";
        // A failed first save must leave no file under the save's name, and an earlier save must
        // still be in place.
        ASSERT_EQ(fs::exists(file), c.bSaveBefore);
        if (c.bSaveBefore) {
            EXPECT_EQ(mgtest::ReadFile(file), before) << "nothing is written over a save that may be fine";
        }
    }
}

TEST_F(TitleTest, MusicFollowsTheStoredOption)
{
    // The clip gets the path the title plays, in the folder that each env below is given.
    startuptest::WriteClip(folder.Path(), TitleScene::BGM, 1.0f);
    // Both rows share the folder, so the second one starts from a save with music on and has to
    // store the change to off.
    for (const bool bMusic : {true, false}) {
        {
            SceneTestEnv env(folder.Path());
            env.Enter("Title");
            env.Data().GetAccount().m_bMusicOption = bMusic;
            ASSERT_TRUE(env.Data().SaveAccount());
        }
        SceneTestEnv env(folder.Path());
        // The cursor is taken before the scene is entered, because the music starts during the
        // entry.
        const uint64_t cursor = env.m_Audio.StartedCursor();
        env.Enter("Title");
        const auto started = env.m_Audio.StartedSince(cursor);
        EXPECT_EQ(std::count(started.begin(), started.end(), TitleScene::BGM), bMusic ? 1 : 0) << bMusic;
        if (bMusic) {
            env.Frames(120);  // a one-second clip, still heard: it loops
            EXPECT_TRUE(env.m_Backend->IsPlaying(1));
        }
    }
}

TEST_F(TitleTest, GraphicsOptionSetsEffectsAndCapsLargeScreens)
{
    struct Case {
        int nGraphics, nWidth, nHeight;
        bool bVignette, bCurves, bBloom;
        int nNewWidth, nNewHeight;  // 0: left alone
    };
    // The level switches effects on step by step: vignette from 1, colour curves from 2, bloom
    // from 3. Levels below 0 act as 0 and those above 4 as 4. Levels 0 to 3 cap the width at 800,
    // 1024, 1280 and 1920 and scale the height with it: at level 0, 1280x720 becomes 800 wide and
    // 720 * 800 / 1280 = 450 high. A screen no wider than the cap is left alone, as 1024x700 is at
    // level 1.
    const Case cases[] = {
        {0, 1280, 720, false, false, false, 800, 450},  {0, 800, 480, false, false, false, 0, 0},
        {-3, 1024, 576, false, false, false, 800, 450}, {1, 1280, 720, true, false, false, 1024, 576},
        {1, 1024, 700, true, false, false, 0, 0},       {2, 1280, 720, true, true, false, 0, 0},
        {2, 1920, 1080, true, true, false, 1280, 720},  {3, 2560, 1440, true, true, true, 1920, 1080},
        {4, 3840, 2160, true, true, true, 0, 0},        {9, 3840, 2160, true, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        mgtest::TempDir data;
        SceneTestEnv env(data.Path(), DeviceFacts{10, "d", c.nWidth, c.nHeight});
        env.Enter("Title");  // a new account: level 4, nothing changes
        TitleScene* title = env.Controller<TitleScene>();
        ASSERT_NE(title, nullptr);
        // The level is changed in memory and applied by a direct call, without another start.
        env.Data().GetAccount().m_nGraphics = c.nGraphics;
        title->InitGraphicsOption();

        const mg::Camera* camera = title->m_objCam->GetComponent<mg::Camera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->EffectEnabled(mg::ImageEffect::Vignette), c.bVignette) << c.nGraphics;
        EXPECT_EQ(camera->EffectEnabled(mg::ImageEffect::ColorCurves), c.bCurves) << c.nGraphics;
        EXPECT_EQ(camera->EffectEnabled(mg::ImageEffect::Bloom), c.bBloom) << c.nGraphics;
        EXPECT_FALSE(camera->EffectEnabled(mg::ImageEffect::NoiseGrain));
        // m_Resolution keeps the size from before the cap, and its flag tells whether the screen
        // was changed.
        const Resolution& noted = env.Data().m_Resolution;
        EXPECT_EQ(noted.nWidth, c.nWidth);
        EXPECT_EQ(noted.nHeight, c.nHeight);
        EXPECT_EQ(noted.bChangeResolution, c.nNewWidth != 0) << c.nGraphics << " " << c.nWidth;
        EXPECT_EQ(env.m_Screen.Width(), c.nNewWidth ? c.nNewWidth : c.nWidth) << c.nGraphics << " " << c.nWidth;
        EXPECT_EQ(env.m_Screen.Height(), c.nNewHeight ? c.nNewHeight : c.nHeight);
        // Full screen goes with a changed resolution; a screen left alone is not switched.
        EXPECT_EQ(env.m_Screen.FullScreen(), c.nNewWidth != 0);
    }
}

TEST_F(TitleTest, ACameraWithoutAnEffectKeepsItOff)
{
    SceneTestEnv env(folder.Path());
    env.Enter("Title");
    TitleScene* title = env.Controller<TitleScene>();
    mg::Camera* camera = title->m_objCam->GetComponent<mg::Camera>();
    // Marks bloom as not carried by this camera, so the option must not switch it on, while the
    // effects it does carry still follow the level.
    camera->SetCarried(mg::ImageEffect::Bloom, false);
    title->InitGraphicsOption();  // level 4 asks for all three
    EXPECT_FALSE(camera->EffectEnabled(mg::ImageEffect::Bloom));
    EXPECT_TRUE(camera->EffectEnabled(mg::ImageEffect::Vignette));
}

TEST_F(TitleTest, TheBattlefieldIsAGeneratedWorldWithCatalogueTanksUnderADriftingCamera)
{
    SceneTestEnv env(folder.Path());
    env.Enter("Title");
    mg::Scene& scene = env.Scene();
    // The ground is a generated world's, the tanks are catalogue models (turret and gun as parts).
    mg::GameObject* terrain = scene.Find("Backdrop/Terrain");
    ASSERT_NE(terrain, nullptr);
    ASSERT_NE(terrain->GetComponent<mg::MeshRenderer>(), nullptr);
    for (const char* name : {"HeroTank", "WingTank", "FarTank"}) {
        mg::GameObject* tank = scene.Find(name);
        ASSERT_NE(tank, nullptr) << name;
        EXPECT_NE(tank->GetTransform().Find("Turret/MainGun"), nullptr) << name;
    }

    const TitleCameraDrift* drift = env.Controller<TitleCameraDrift>();
    ASSERT_NE(drift, nullptr);
    const mg::Transform& cam = env.Controller<TitleScene>()->m_objCam->GetTransform();
    const glm::vec3 start = cam.Position();
    EXPECT_LT(glm::length(start - drift->m_vecFrom), 0.05f);
    env.Frames(60);
    // 60 frames are one second, so the distance covered is also the speed per second.
    const float perSecond = glm::length(cam.Position() - start);
    EXPECT_GT(perSecond, 0.0f);
    EXPECT_LT(perSecond, 0.3f) << "a drift, not a fly-by";
    // Halfway through its period it reaches the far end, and it always looks ahead at the tanks.
    env.Frames(int(drift->m_fPeriod * 30.0f) - 60);
    EXPECT_LT(glm::length(cam.Position() - drift->m_vecTo), 0.05f);
    // Both vectors have length 1, so the dot product is the cosine of the angle between them;
    // above 0.99 means the camera points within about 8 degrees of its target.
    EXPECT_GT(glm::dot(cam.Forward(), glm::normalize(drift->m_vecLook - cam.Position())), 0.99f);
}
