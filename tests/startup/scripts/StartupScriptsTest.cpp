// The start-up scenes driven through the game program, headless, against a local game server.
#include "core/SaveData.h"
#include "tests/net/ServerProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace fs = std::filesystem;

namespace {

const std::string kGame = mgtest::ProgramPath("mossgrove");

std::string Script(const std::string& name) { return std::string(MG_TEST_DIR) + "/" + name; }

// Member order matters here: the server is built last, from a folder that already exists, and
// destroyed first, so it is gone before the temporary folder is removed.
struct StartupScripts : ::testing::Test {
    mgtest::TempDir folder;
    fs::path data = folder / "data";
    // The lambda runs during member initialisation because the server below needs its folder on
    // disk before SetUp gets a chance to create it.
    fs::path serverFolder = [this] {
        fs::create_directories(folder / "server");
        return folder / "server";
    }();
    mgtest::ServerProcess server{serverFolder};

    // A fatal failure here makes GoogleTest skip the test body, so no script runs against a server
    // that did not come up.
    void SetUp() override { ASSERT_TRUE(server.Ready()) << server.Log(); }

    // Each call starts a new game process, but all calls in one test share the data folder and
    // server. A second run therefore starts from the save the first one left.
    mgtest::ProcessResult Run(const std::string& script, const std::string& id, int language,
                              const std::vector<std::string>& extra = {})
    {
        std::vector<std::string> args = {"--headless",
                                         "--script",
                                         Script(script),
                                         "--data-dir",
                                         data.string(),
                                         "--server",
                                         server.BaseUrl(),
                                         "--seed",
                                         "11",
                                         "--device-id",
                                         id,
                                         "--device-language",
                                         std::to_string(language)};
        args.insert(args.end(), extra.begin(), extra.end());
        return mgtest::RunProcess(kGame, args);
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // read the error is reported and the account of whatever the save object then holds is
    // returned.
    Account Saved() const
    {
        SaveData save;
        std::string error;
        EXPECT_TRUE(SaveData::ReadSaveFile(data / "mg.bin", save, error)) << error;
        return save.GetAccount();
    }
    // The store is tested for null before it is queried, so a missing store counts as not logged
    // in.
    bool LoggedIn(const std::string& id) { return server.Store() && server.Store()->ReadAccount(id).has_value(); }
};

}  // namespace

TEST_F(StartupScripts, AFirstStartSavesLogsInAndASecondChangesNothing)
{
    // Device language 23 is the input behind the "kr" location expected below.
    const auto first = Run("start_to_lobby.txt", "script-device", 23);
    ASSERT_EQ(first.m_nExitCode, 0) << first.m_strErr;
    const Account account = Saved();
    EXPECT_EQ(account.GetLocation(), "kr");
    EXPECT_EQ(account.m_strdeviceUniqueIdentifier, "script-device");
    ASSERT_TRUE(LoggedIn("script-device")) << server.Log();
    const auto login = server.Store()->ReadAccount("script-device");
    EXPECT_EQ(login->version, "1.0.0");
    EXPECT_EQ(login->count, 999);
    EXPECT_EQ(login->device, "android");
    EXPECT_EQ(first.m_strErr.find("WWW Ok!"), std::string::npos) << "server replies are debug lines";

    // The whole file is kept as bytes, so the later comparison also notices changes in fields this
    // test does not name.
    const std::string bytes = mgtest::ReadFile(data / "mg.bin");
    // The language changes from 23 to 10 on purpose: the save must stay as it was, not be rebuilt
    // from the device. The verbose flag makes the reply line appear that the first run had to
    // leave out.
    const auto second = Run("start_to_lobby.txt", "script-device", 10, {"--verbose"});
    ASSERT_EQ(second.m_nExitCode, 0) << second.m_strErr;
    EXPECT_EQ(mgtest::ReadFile(data / "mg.bin"), bytes);
    EXPECT_NE(second.m_strErr.find("[debug] WWW Ok!: "), std::string::npos) << second.m_strErr;
}

TEST_F(StartupScripts, AChineseDeviceGetsTheBoxAndNoLogin)
{
    // The run must still end with exit code 0: being refused a login is the expected course for
    // this device, and the location is saved all the same.
    const auto r = Run("chinese_device.txt", "cn-device", 6);
    ASSERT_EQ(r.m_nExitCode, 0) << r.m_strErr;
    EXPECT_EQ(Saved().GetLocation(), "cn");
    EXPECT_FALSE(LoggedIn("cn-device"));
}

TEST_F(StartupScripts, AGarbledSaveIsKeptAsideAndReported)
{
    // The game has not run yet, so the data folder has to be made before the bad save can be put
    // into it.
    fs::create_directories(data);
    mgtest::WriteFile(data / "mg.bin", "garbled bytes, not a save");
    const auto r = Run("garbled_save.txt", "garbled-device", 10);
    ASSERT_EQ(r.m_nExitCode, 0) << r.m_strErr;
    // The rest of the kept file's name is not fixed, so the folder is searched by prefix. The
    // contents must match too: a renamed but altered copy would not count.
    bool bKept = false;
    for (const auto& entry : fs::directory_iterator(data))
        bKept = bKept || (entry.path().filename().string().starts_with("mg.bin.unreadable-") &&
                          mgtest::ReadFile(entry.path()) == "garbled bytes, not a save");
    EXPECT_TRUE(bKept);
    // A readable save with this device's id must now stand under the usual name, beside the one
    // set aside.
    EXPECT_EQ(Saved().m_strdeviceUniqueIdentifier, "garbled-device");
}

TEST_F(StartupScripts, TheLoadingSceneOpensTheWorldOfTheMissionOrMap)
{
    const auto r = Run("loading_times.txt", "loading-device", 10);
    EXPECT_EQ(r.m_nExitCode, 0) << r.m_strErr;
}

namespace {

// Share of pixels that differ clearly from the picture's first pixel: a blank or single-colour frame
// scores near 0.
double Variety(const fs::path& png, int& width, int& height)
{
    int channels = 0;
    // Asking for 3 channels makes the row layout the same whether or not the file has alpha, which
    // the i * 3 + c index depends on.
    unsigned char* pixels = stbi_load(png.string().c_str(), &width, &height, &channels, 3);
    if (!pixels)
        return 0;
    size_t differing = 0;
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i) {
        int d = 0;
        for (int c = 0; c < 3; ++c)
            d += std::abs(int(pixels[i * 3 + c]) - int(pixels[c]));
        // The three channel differences are summed: 20 + 20 + 20 is 60 and does not count, 61
        // does.
        differing += d > 60 ? 1 : 0;
    }
    stbi_image_free(pixels);
    return double(differing) / double(count);
}

}  // namespace

// Pictures for review, kept in the build folder: build/screenshots/startup_*.png.
TEST(StartupScreenshots, TitleAndLoadingAt1280x720)
{
    mgtest::TempDir folder;
    const fs::path shots = fs::path(MG_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    const fs::path title = shots / "startup_title.png", loading = shots / "startup_loading.png";
    // The pictures outlive the test, so old ones are deleted first. Otherwise a run that saved
    // nothing could pass on the previous run's files.
    fs::remove(title);
    fs::remove(loading);
    mgtest::WriteFile(folder / "shots.txt", "wait 3.2\nscreenshot " + title.string() +
                                                "\nstart-loading campaign 25 0.3\nwait 1.6\nscreenshot " +
                                                loading.string() + "\n");
    // Unlike the fixture's runs this one is not headless, since frames must really be drawn; SDL's
    // offscreen driver spares it a display. No server is started for it.
    const auto r = mgtest::RunProcess(
        kGame,
        {"--script", (folder / "shots.txt").string(), "--screen", "1280x720", "--data-dir", (folder / "data").string(),
         "--seed", "3", "--device-id", "shot-device", "--server", "http://127.0.0.1:9/mossgrove/"},
        {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(r.m_nExitCode, 0) << r.m_strErr;
    for (const fs::path& png : {title, loading}) {
        // Zeroed so that a picture that fails to load also fails the size checks.
        int width = 0, height = 0;
        EXPECT_GT(Variety(png, width, height), 0.3) << png;
        EXPECT_EQ(width, 1280) << png;
        EXPECT_EQ(height, 720) << png;
    }
}
