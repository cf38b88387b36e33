// The game scene with its music and sound effects from the shipped audio packages, and without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/audio/MusicPlayer.h"
#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "game/flow/RunServices.h"
#include "game/progress/PlayerData.h"
#include "game/track/Coin.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/TrackManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Scenes.h"
#include "scenes/ShippedGameFixture.h"

namespace trilane::test {
namespace {

namespace fs = std::filesystem;

class MainSceneAudioTest : public ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        RunServices::Reset();
    }
    void TearDown() override {
        ShippedGameTest::TearDown();
        RunServices::Reset();
    }
    // Loads "main" and waits for the content.
    void OpenGame() {
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("main"));
        manager = GameManager::instance();
        ASSERT_NE(manager, nullptr);
        loadout = dynamic_cast<LoadoutState*>(manager->topState());
        ASSERT_NE(loadout, nullptr);
        ASSERT_LT(FramesUntilLoaded(), 30);
        Frames(5);
        player = MusicPlayer::instance();
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(player->stems.size(), 4u);
    }
    AudioSource& Stem(int i) { return *player->stems[static_cast<size_t>(i)].source; }

    GameManager* manager = nullptr;
    LoadoutState* loadout = nullptr;
    MusicPlayer* player = nullptr;
};

TEST_F(MainSceneAudioTest, TheLoadoutPlaysItsThemeOnceItArrivesAndTheRunBringsInTheLayersWithSpeed) {
    OpenGame();
    for (const LogEntry& e : log.entries()) EXPECT_EQ(e.type, LogType::Log) << e.message;
    ASSERT_NE(loadout->menuTheme, nullptr);
    EXPECT_EQ(player->GetStem(0), loadout->menuTheme);
    EXPECT_EQ(Stem(0).clip, loadout->menuTheme);
    EXPECT_TRUE(Stem(0).isPlaying());
    EXPECT_FLOAT_EQ(Stem(0).volume, player->maxVolume);
    for (int i = 1; i < 4; ++i) {
        EXPECT_NE(player->GetStem(i), nullptr) << i;
        EXPECT_TRUE(Stem(i).isPlaying()) << i << " plays unheard, in step with the theme";
        EXPECT_EQ(Stem(i).volume, 0) << i;
        EXPECT_EQ(Stem(i).clip->samples(), Stem(0).clip->samples()) << i;
        EXPECT_EQ(Stem(i).outputAudioMixerGroup, "Music");
    }

    auto* run = dynamic_cast<GameState*>(manager->states[1].get());
    ASSERT_NE(run, nullptr);
    TrackManager* track = run->trackManager.get();
    CharacterInputController* controller = track->characterController.get();
    CharacterCollider* body = controller->characterCollider.get();
    EXPECT_TRUE(controller->slideSound && controller->powerUpUseSound);
    EXPECT_TRUE(body->coinSound && body->premiumSound);
    AudioSource* countdown = run->countdownText->gameObject()->GetComponent<AudioSource>();
    ASSERT_NE(countdown, nullptr);
    ASSERT_NE(countdown->clip, nullptr);
    EXPECT_EQ(countdown->outputAudioMixerGroup, "SFX");
    EXPECT_EQ(body->GetComponent<AudioSource>()->outputAudioMixerGroup, "SFX");

    track->invincible = true;  // nobody steers
    loadout->StartGame();
    ASSERT_EQ(manager->topState(), run);
    EXPECT_EQ(player->GetStem(0), run->gameTheme);
    EXPECT_EQ(Stem(0).clip, run->gameTheme);
    EXPECT_TRUE(countdown->isPlaying());
    // The countdown (2 s), then 4 s of running: the speed ratio passes the drums' 0.1, not the bass's.
    Frames(30 * 6);
    ASSERT_TRUE(track->isMoving());
    ASSERT_GT(track->speedRatio(), 0.1f);
    ASSERT_LT(track->speedRatio(), 0.4f);
    EXPECT_FLOAT_EQ(Stem(0).volume, player->maxVolume);
    EXPECT_FLOAT_EQ(Stem(1).volume, player->maxVolume);
    EXPECT_EQ(Stem(2).volume, 0);
    EXPECT_EQ(Stem(3).volume, 0);
    EXPECT_FALSE(run->countdownText->gameObject()->activeSelf()) << "the countdown sound is over";
}

TEST_F(MainSceneAudioTest, AMissingOrDamagedMusicPackageIsReportedAndTheGameGoesOnSilently) {
    const fs::path shipped = fs::path(TRILANE_STREAMING_ASSETS) / "AssetBundles";
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        const fs::path assets = dataDir / (damaged ? "damaged" : "missing");
        fs::create_directories(assets);
        fs::copy(shipped, assets / "AssetBundles", fs::copy_options::recursive);
        const fs::path music = assets / "AssetBundles/Linux/audio/music.pack";
        if (damaged)
            std::ofstream(music, std::ios::binary | std::ios::trunc) << "not a package";
        else
            fs::remove(music);
        Application::SetStreamingAssetsPath(assets.string());
        ResetDatabases();
        log.Clear();
        OpenGame();
        EXPECT_TRUE(log.Contains("Audio package \"audio/music\" did not load; the game plays without its sounds",
                                 LogType::Error));
        EXPECT_EQ(loadout->menuTheme, nullptr);
        EXPECT_FALSE(Stem(0).isPlaying());
        // The effects came from their own package all the same.
        auto* run = dynamic_cast<GameState*>(manager->states[1].get());
        ASSERT_NE(run, nullptr);
        EXPECT_NE(run->trackManager->characterController->slideSound, nullptr);
        loadout->StartGame();
        Frames(30 * 3);
        EXPECT_TRUE(run->trackManager->isMoving());
        Engine::Get().Reset();
    }
}

}  // namespace
}  // namespace trilane::test
