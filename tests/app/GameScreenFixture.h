#pragma once
// The game scene built with the shipped content and drawn by the GL renderer in a hidden
// offscreen window; frames are stepped by hand and pictures are saved under the test's output
// folder (kept, so that people can look at them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/GameTypes.h"
#include "game/flow/GameManager.h"
#include "game/track/TrackManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlScreenshot.h"
#include "scenes/Scenes.h"

namespace trilane::test {

class GameScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        RegisterGameTypes();
        m_SavedAssets = Application::streamingAssetsPath();
        Application::SetStreamingAssetsPath(TRILANE_STREAMING_ASSETS);
        RegisterScenes();
    }
    void TearDown() override {
        // The renderer frees its GL objects while the context is still there.
        Graphics::SetRenderer(nullptr);
        m_OwnRenderer.reset();
        GameTest::TearDown();
        Application::SetStreamingAssetsPath(m_SavedAssets);
        context.Destroy();
    }

    // A hidden window of this size, the screen set to it. With everyFrame the renderer draws each
    // frame; without, only Draw does (a picture at the end of a long stretch of play).
    bool OpenContext(int width, int height, bool everyFrame = true) {
        GlContext::Options o;
        o.width = width;
        o.height = height;
        o.hidden = true;
        o.resizable = false;
        o.vsync = false;
        if (!context.Create(o)) return false;
        int w = 0, h = 0;
        context.DrawableSize(w, h);
        Screen::SetResolution(w, h);
        auto renderer = std::make_unique<GlRenderer>();
        m_Renderer = renderer.get();
        if (everyFrame)
            Graphics::SetRenderer(std::move(renderer));
        else
            m_OwnRenderer = std::move(renderer);
        return true;
    }

    // The game scene with its character and theme databases loaded; false if either is missing.
    bool LoadGame() {
        if (!SceneManager::LoadSceneImmediate("main")) return false;
        for (int i = 0; i < 60 && !(CharacterDatabase::loaded() && ThemeDatabase::loaded()); ++i) Frames(1);
        return GameManager::instance() && CharacterDatabase::loaded() && ThemeDatabase::loaded();
    }

    // The game scene, the databases loaded, the run switched on with the given theme; nobody
    // steers, so the runner goes through what it meets (the hit and its blink are tested apart).
    TrackManager* StartRun(const std::string& theme) {
        if (!LoadGame()) return nullptr;
        // The game manager made the player data at start-up; choose as the loadout would.
        PlayerData& data = *PlayerData::instance();
        if (std::find(data.themes.begin(), data.themes.end(), theme) == data.themes.end()) data.themes.push_back(theme);
        data.usedTheme =
            static_cast<int32_t>(std::find(data.themes.begin(), data.themes.end(), theme) - data.themes.begin());
        TrackManager* track = FindObjectOfType<TrackManager>(true);
        track->invincible = true;
        track->SetTrackSeed(7);
        GameManager::instance()->SwitchState("Game");
        return track;
    }

    // Draws the scene as it stands now.
    void Draw() { m_Renderer->Render(Graphics::CurrentView()); }
    const GlRenderer& renderer() const { return *m_Renderer; }

    // The frame last drawn, as RGBA rows from the top, also saved as a PNG of this name.
    std::vector<uint8_t> Shoot(const std::string& name) {
        const std::vector<uint8_t> px = GlScreenshot::Read(Screen::width(), Screen::height());
        const std::filesystem::path folder = std::filesystem::path(TRILANE_BIN_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        GlScreenshot::WritePng((folder / name).string(), Screen::width(), Screen::height(), px);
        return px;
    }

    GlContext context;

private:
    std::string m_SavedAssets;
    GlRenderer* m_Renderer = nullptr;
    std::unique_ptr<GlRenderer> m_OwnRenderer;
};

}  // namespace trilane::test
