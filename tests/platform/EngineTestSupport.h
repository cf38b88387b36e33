#pragma once
// Shared fixture: a fresh engine, a temporary data folder, captured logs, fixed-step frames.
// Tests of the game use GameTest (game/GameTestSupport.h), which resets the game as well.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"

namespace trilane::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Time::SetTimeScale(1);
        Application::ClearQuit();
        Application::SetHeadless(true);
        dataDir =
            std::filesystem::temp_directory_path() / ("trilane-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Application::SetPersistentDataPath(dataDir.string());
        PlayerPrefs::Unload();
        Debug::SetEcho(false);
        // The generator and the screen are process-wide: without this a test would see what the
        // tests before it left, and pass or fail by the order they ran in.
        Random::InitState(0);
        Screen::SetResolution(Screen::k_DefaultWidth, Screen::k_DefaultHeight);
        ResetWorld();
    }
    void TearDown() override {
        Engine::Get().Reset();
        ResetWorld();
        // Process-wide settings a test may have changed.
        Shader::ResetGlobals();
        RenderSettings::Reset();
        AudioSystem::ResetGlobals();
        Screen::SetResolution(Screen::k_DefaultWidth, Screen::k_DefaultHeight);
        Debug::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // What a layer above the engine keeps for the whole process, put back as a new process has
    // it: after the engine's reset on both sides of a test, while the data folder is still there.
    virtual void ResetWorld() {}
    // Runs n frames of dt seconds.
    void Frames(int n, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) Engine::Get().Step(dt);
    }

    std::filesystem::path dataDir;
    LogCapture log;
};

}  // namespace trilane::test
