#pragma once
// The game's services for the request client, in a registry of their own: a game-time clock, two
// empty scenes, a device, the data manager, the curl client and the server setting. Frames are
// stepped by hand.
#include "app/GameServices.h"
#include "core/DataManager.h"
#include "net/PHP.h"
#include "net/ServerSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Device.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/http/HttpClient.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

class NetTestEnv {
public:
    NetTestEnv() : m_bBuilt(Build())
    {
        for (const char* name : {"Lobby", "Result"})
            m_Scenes.Register(name, [](mg::Scene&) { return true; });
        m_Scenes.LoadScene("Lobby");
        m_App.ApplyPendingLoad();
    }
    ~NetTestEnv() { m_Game.Shutdown(); }

    void UseServer(const std::string& baseUrl)
    {
        std::string error;
        EXPECT_TRUE(m_Settings.SetURL(baseUrl, error)) << error;
    }

    PHP& Php() { return PHP::Instance(); }

    // One frame of `seconds`, at once (no real-time pace).
    void Step(double seconds)
    {
        m_App.SetFixedFrameStep(false);
        m_App.RunFrame(seconds);
    }

    // Headless frames, held to the wall clock while requests are out, until none is left.
    bool RunUntilIdle(int maxFrames = 900)
    {
        m_App.SetFixedFrameStep(true);
        for (int i = 0; i < maxFrames; ++i) {
            m_App.RunFrame();
            if (m_Http.PendingCount() == 0)
                return true;
        }
        ADD_FAILURE() << "requests still pending after " << maxFrames << " frames";
        return false;
    }

    mgtest::TempDir m_Folder;
    GameServices m_Game;  // the game's own services with the curl client
    const bool m_bBuilt;
    mg::Registry& m_Registry = m_Game.GetRegistry();
    mg::Time& m_Time = m_Game.GetTime();
    mg::Clock& m_Clock = m_Game.GetClock();
    mg::SceneManager& m_Scenes = m_Game.GetScenes();
    mg::Application& m_App = m_Game.GetApp();
    mg::Device& m_Device = m_Game.GetDevice();
    DataManager& m_DataManager = m_Game.GetData();
    mg::HttpClient& m_Http = m_Game.GetHttp();
    ServerSettings& m_Settings = m_Game.GetServer();

private:
    bool Build()
    {
        GameSetup setup;
        setup.m_ResourceRoots = {std::filesystem::path(MG_SOURCE_DIR) / "resources"};
        setup.m_Video.headless = true;
        setup.m_DataFolder = m_Folder.Path();
        setup.m_strDeviceId = "device-id";
        setup.m_tStart = mg::CivilTime{2025, 3, 14, 12, 0, 0, 0};
        setup.m_bScriptedAds = true;
        std::string error;
        const bool built = m_Game.Build(setup, error);
        EXPECT_TRUE(built) << error;
        return built;
    }
};
