#pragma once
// The services the request client reaches for, in a registry of their own: frame time, a game-time
// clock, a scene manager with two scenes, a device, a data manager, the curl client and the server
// setting. Frames are stepped by hand.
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

#include <gtest/gtest.h>

#include <string>

class NetTestEnv {
public:
    NetTestEnv()
    {
        m_Clock.StartAt(mg::CivilTime{2025, 3, 14, 12, 0, 0, 0}, mg::Clock::Mode::GameTime);
        m_Device.SetIdentifier("device-id");
        for (const char* name : {"Lobby", "Result"})
            m_Scenes.Register(name, [](mg::Scene&) { return true; });
        m_Registry.Set(&m_Time);
        m_Registry.Set(&m_Clock);
        m_Registry.Set(&m_Scenes);
        m_Registry.Set(&m_Device);
        m_Registry.Set(&m_DataManager);
        m_Registry.Set<mg::HttpTransport>(&m_Http);
        m_Registry.Set(&m_Settings);
        m_App.AddSystem(mg::FramePhase::EarlyUpdate, m_Http);
        m_Scenes.LoadScene("Lobby");
        m_Scenes.ApplyPendingLoad();
    }
    ~NetTestEnv() { m_App.Shutdown(); }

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

    mg::Registry m_Registry;
    mg::ScopedRegistry m_Scope{m_Registry};
    mg::Time m_Time;
    mg::Clock m_Clock;
    mg::SceneManager m_Scenes;
    mg::Application m_App{m_Time, m_Clock, m_Scenes};
    mg::Device m_Device;
    DataManager m_DataManager;
    mg::HttpClient m_Http{&m_Time};
    ServerSettings m_Settings;
};
