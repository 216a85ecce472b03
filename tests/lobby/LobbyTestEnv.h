#pragma once
// A headless game for the lobby: the engine's services, input, widgets, silent audio that records
// what started, a data manager over a throw-away save folder, and the scene "Lobby" built from the
// project's layout. Every interface clip is a short tone written into a temp resource folder, and a
// few lobby tank models come from the fixtures. Frames step 1/60 s.
#include "core/DataManager.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyTankView.h"
#include "app/GameServices.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioFrameSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/automation/CommandTable.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Device.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/files/FileLayer.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrameSystem.h"
#include "platform/render/Canvas.h"
#include "platform/render/RenderStack.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/EventPump.h"
#include "platform/window/Screen.h"
#include "tests/support/RecordingTransport.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lobbytest {

struct EnvOptions {
    bool bRender = false;  // an offscreen window and renderer (screenshots)
    // The build's generated models and art (ahead of the fixtures); without it the lobby sees only the
    // fixture models, so the tests do not depend on what the build has made.
    bool bBuiltContent = false;
    int nScreenWidth = 1280, nScreenHeight = 720;
    // A game server's address: the game's own HTTP client talks to it. Empty: requests are only
    // recorded (m_Transport) and never answered.
    std::string strServer;
};

class LobbyTestEnv {
public:
    explicit LobbyTestEnv(EnvOptions options = {});
    ~LobbyTestEnv();

    // Loads "Lobby" and runs the frames until its controller has started; what the start played is
    // taken (TakeSounds). Write the save or change the live account before this.
    LobbyScene& StartLobby();
    // Leaves the lobby for an empty scene, as a battle would.
    void LeaveLobby();

    void Frame() { m_App.RunFrame(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            m_App.RunFrame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // One automation line to completion.
    bool Do(std::string_view line) { return m_Driver.Do(line, 60 * 20); }
    const std::string& Error() const { return m_Driver.Error(); }

    LobbyScene& Lobby() const;
    // A menu of the running lobby.
    template <class T>
    T& Menu() const
    {
        T* menu = Lobby().FindMenu<T>();
        if (!menu)
            throw std::runtime_error("no such menu in the lobby");  // fails the test that asked
        return *menu;
    }
    // Widgets of the running lobby by name or path, hidden ones too.
    mg::GameObject& Object(std::string_view name) const;
    bool Shown(std::string_view name) const { return Object(name).ActiveInHierarchy(); }
    bool Enabled(std::string_view name) const;
    std::string Text(std::string_view name) const;
    LobbyTankView& View() const;
    Account& GetAccount() { return m_Data.GetAccount(); }
    // Clip paths started since the last call (or the start).
    std::vector<std::string> TakeSounds();
    std::filesystem::path SaveFile() const { return m_Folder.Path() / "data" / "mg.bin"; }
    // Writes `account` as the save file, as an earlier run would have left it.
    void WriteSave(const Account& account);
    // The account in the save file now.
    Account ReadSave() const;

    mgtest::TempDir m_Folder;
    mgtest::RecordingTransport m_Transport;
    std::shared_ptr<mg::NullAudioBackend> m_Backend = std::make_shared<mg::NullAudioBackend>("test");
    GameServices m_Game;  // the game's own services, built with the parts above
    const bool m_bBuilt;
    mg::Registry& m_Registry = m_Game.GetRegistry();
    mg::Time& m_Time = m_Game.GetTime();
    mg::Clock& m_Clock = m_Game.GetClock();
    mg::Device& m_Device = m_Game.GetDevice();
    mg::Resources& m_Resources = m_Game.GetResources();
    mg::Templates& m_Templates = m_Game.GetTemplates();
    mg::ComponentTypes& m_Types = m_Game.GetComponentTypes();
    mg::SceneManager& m_Scenes = m_Game.GetScenes();
    mg::Application& m_App = m_Game.GetApp();
    mg::CommandTable& m_Commands = m_Game.GetCommands();
    mg::Input& m_Input = m_Game.GetInput();
    mg::AdService& m_Ads = m_Game.GetAds();
    mg::AudioSystem& m_Audio = m_Game.GetAudio();
    mg::RenderStack* m_RenderStack;  // only when it renders (screenshots)
    mg::Screen& m_Screen = m_Game.GetRenderStack().GetScreen();
    mg::UiSystem& m_Ui = m_Game.GetUi();
    DataManager& m_Data = m_Game.GetData();
    mg::Driver m_Driver{m_App, m_Commands};

private:
    bool Build(const EnvOptions& options);
    uint64_t m_nSoundCursor = 0;
};

}  // namespace lobbytest
