/*
 * Writes short tones as sound files, builds the game on a temporary folder and drives it frame by
 * frame for the lobby tests. The constructor runs Build, StartLobby loads the scene, and the
 * lookups then search whichever scene is active at the call. A lookup that finds nothing throws,
 * which ends the test with a message. StartLobby and TakeSounds share one sound cursor, so what
 * the start played does not show up in a test's own list.
 */
#include "tests/lobby/LobbyTestEnv.h"

#include "core/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/WidgetLookup.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/WidgetCommands.h"
#include "startup/StartupComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace lobbytest {

namespace {

// Appends the low `bytes` bytes of `v`, lowest first, as WAV needs: 8000 in 4 bytes becomes 40 1F
// 00 00 in hex.
void Put(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A mono 16-bit WAV of a short quiet tone.
std::string ToneWav(float seconds)
{
    const int rate = 8000;
    // 0.05 s gives 400 frames of 2 bytes, so the data chunk holds 800 bytes and the RIFF size is
    // 836, which leaves out the first 8 bytes of the file.
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string out = "RIFF";
    Put(out, 36 + frames * 2, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 1, 2);
    Put(out, rate, 4);
    Put(out, rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, frames * 2, 4);
    // The peak of 2000 is far below the 16-bit limit of 32767. Going through int16_t and then
    // uint16_t keeps the bit pattern of negative samples.
    for (uint32_t i = 0; i < frames; ++i)
        Put(out, static_cast<uint16_t>(static_cast<int16_t>(2000 * std::sin(0.07 * i))), 2);
    return out;
}

const char* const kClips[] = {
    "Music/Lobby_Battlefield",
    "Sound/snd_ui_topbtn",
    "Sound/snd_ui_subbtn",
    "Sound/snd_ui_tab",
    "Sound/snd_ui_option",
    "Sound/snd_top_menu",
    "Sound/snd_garage",
    "Sound/snd_upgrade",
    "Sound/snd_consume",
    "Sound/snd_boxopen",
    "Sound/snd_campaign",
    "Sound/snd_ui_msg_error",
    // The sound manager loads the crew's voices in every scene.
    "Sound/Voices/attack",
    "Sound/Voices/reload",
    "Sound/Voices/moveout",
    "Sound/Voices/incoming",
    "Sound/Voices/fallback",
    "Sound/Voices/retreat",
    "Sound/Voices/defend1",
    "Sound/Voices/defend2",
    "Sound/Voices/takecover",
    "Sound/Voices/danger1",
    "Sound/Voices/danger2",
    "Sound/Voices/roger1",
    "Sound/Voices/roger2",
};

}  // namespace

// Members are initialised in the header's order, so the folder, transport, audio backend and game
// exist when Build runs, and the references into the game are bound after it. Moving m_bBuilt
// above them would make Build use members not yet constructed.
LobbyTestEnv::LobbyTestEnv(EnvOptions options)
    : m_bBuilt(Build(options)),
      m_RenderStack(options.bRender && m_Game.GetRenderStack().Rendering() ? &m_Game.GetRenderStack() : nullptr)
{
    m_Scenes.Register("Elsewhere", [](mg::Scene&) { return true; });
}

bool LobbyTestEnv::Build(const EnvOptions& options)
{
    const std::filesystem::path clips = m_Folder.Path() / "resources";
    for (const char* clip : kClips) {
        const auto file = clips / (std::string(clip) + ".wav");
        // Clip names contain folders, such as Sound/Voices, which must exist before the file is
        // written.
        std::filesystem::create_directories(file.parent_path());
        mgtest::WriteFile(file, ToneWav(0.05f));
    }
    GameSetup setup;
    setup.m_ResourceRoots = {std::filesystem::path(MG_SOURCE_DIR) / "resources", clips};
    if (options.bBuiltContent)
        setup.m_ResourceRoots.push_back(std::filesystem::path(MG_BINARY_DIR) / "resources");
    setup.m_ResourceRoots.push_back(std::filesystem::path(MG_TEST_DIR) / "fixtures");
    setup.m_Video.headless = !options.bRender;
    setup.m_Video.window.offscreen = true;
    setup.m_Video.window.vsync = false;
    setup.m_Video.window.width = setup.m_nScreenWidth = options.nScreenWidth;
    setup.m_Video.window.height = setup.m_nScreenHeight = options.nScreenHeight;
    // SaveFile() spells out this same folder, so the two must change together.
    setup.m_DataFolder = m_Folder.Path() / "data";
    setup.m_strDeviceId = "lobby-test-device";
    setup.m_nLanguage = 10;
    setup.m_tStart = mg::CivilTime{2026, 3, 14, 12, 0, 0, 0};
    setup.m_AudioBackend = m_Backend;
    if (options.strServer.empty())
        setup.m_Transport = &m_Transport;
    else
        setup.m_strServer = options.strServer;
    setup.m_bScriptedAds = true;
    std::string error;
    const bool built = m_Game.Build(setup, error);
    // EXPECT, because ASSERT cannot be used in a function that returns a value; m_bBuilt keeps the
    // result.
    EXPECT_TRUE(built) << error;
    return built;
}

// Shuts the game down while the transport, audio backend and folder it was given still exist,
// since members are destroyed after this body.
LobbyTestEnv::~LobbyTestEnv() { m_Game.Shutdown(); }

LobbyScene& LobbyTestEnv::StartLobby()
{
    m_Scenes.LoadScene("Lobby");
    m_App.RunFrame();  // the load takes effect at the end of this frame
    m_App.RunFrame();  // the controller starts
    TakeSounds();
    return Lobby();
}

void LobbyTestEnv::LeaveLobby()
{
    m_Scenes.LoadScene("Elsewhere");
    m_App.RunFrame();
}

LobbyScene& LobbyTestEnv::Lobby() const
{
    mg::Scene* scene = m_Scenes.ActiveScene();
    LobbyScene* lobby = scene ? scene->FindObjectOfType<LobbyScene>(true) : nullptr;
    if (!lobby)
        throw std::runtime_error("no lobby running");  // fails the test that asked
    return *lobby;
}

mg::GameObject& LobbyTestEnv::Object(std::string_view name) const
{
    mg::Scene* scene = m_Scenes.ActiveScene();
    mg::GameObject* object = scene ? mg::FindObject(*scene, name) : nullptr;
    if (!object)
        throw std::runtime_error("no object " + std::string(name));
    return *object;
}

bool LobbyTestEnv::Enabled(std::string_view name) const
{
    const mg::Button* button = Object(name).GetComponent<mg::Button>();
    if (!button)
        throw std::runtime_error("no button " + std::string(name));
    return button->IsInteractable();
}

std::string LobbyTestEnv::Text(std::string_view name) const
{
    const mg::Label* label = Object(name).GetComponent<mg::Label>();
    if (!label)
        throw std::runtime_error("no label " + std::string(name));
    return label->Text();
}

LobbyTankView& LobbyTestEnv::View() const
{
    LobbyTankView* view = Lobby().GetTankView();
    if (!view)
        throw std::runtime_error("no tank viewer");
    return *view;
}

std::vector<std::string> LobbyTestEnv::TakeSounds()
{
    std::vector<std::string> started = m_Audio.StartedSince(m_nSoundCursor);
    // Moving the cursor to the current end makes a second call return only newer sounds.
    m_nSoundCursor = m_Audio.StartedCursor();
    return started;
}

void LobbyTestEnv::WriteSave(const Account& account)
{
    SaveData save;
    save.SetAccount(account);
    std::string error;
    ASSERT_TRUE(SaveData::WriteSaveFile(SaveFile(), save, error)) << error;
}

Account LobbyTestEnv::ReadSave() const
{
    // Reads into a fresh SaveData, so the result comes from the file and not from the live
    // account.
    SaveData save;
    std::string error;
    EXPECT_TRUE(SaveData::ReadSaveFile(SaveFile(), save, error)) << error;
    return save.GetAccount();
}

}  // namespace lobbytest
