/*
 * Checks how the music player carries volume levels between the saved player data and the mixer,
 * and how it starts, fades and swaps its layered stems. Each test builds its player with
 * MakePlayer, from a list of starting ratios, and then runs frames so that the player can start
 * up. The levels are read or pushed during that start, so a test has to prepare the mixer or the
 * saved data beforehand. All stems play at once, and only their volumes decide which are heard.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/GameTestSupport.h"
#include "game/audio/MusicPlayer.h"
#include "game/flow/GameOverState.h"
#include "game/hooks/RunServices.h"
#include "game/progress/PlayerData.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"

namespace trilane::test {
namespace {

std::shared_ptr<AudioClip> Loop(const char* name, float seconds = 4.0f) {
    // The length is given in samples: the default 4 s at 8000 per second makes 32000.
    return AudioClip::Create(name, static_cast<int>(seconds * 8000), 1, 8000);
}

class MusicPlayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        mixer = AudioMixer::CreateDefault();
    }
    void TearDown() override {
        GameTest::TearDown();
        // The player asks for 30 frames per second on the application itself, so the setting is
        // put back here for the tests that follow.
        Application::SetTargetFrameRate(-1);
    }

    // A player with one looping stem per starting ratio, as the game scene builds it.
    MusicPlayer* MakePlayer(std::initializer_list<float> ratios) {
        // The batch lives until the return, so it covers filling in the mixer and the stems as
        // well as adding the components.
        LifecycleBatch batch;
        GameObject* object = GameObject::Create("MusicPlayer");
        auto* made = object->AddComponent<MusicPlayer>();
        made->mixer = mixer;
        for (float ratio : ratios) {
            auto* source = GameObject::Create("Stem", object->transform())->AddComponent<AudioSource>();
            source->playOnAwake = false;
            source->loop = true;
            source->outputAudioMixerGroup = "Music";
            made->stems.push_back({source, Loop("layer"), ratio});
        }
        return made;
    }
    AudioSource& Source(int stem) { return *player->stems[static_cast<size_t>(stem)].source; }

    std::shared_ptr<AudioMixer> mixer;
    MusicPlayer* player = nullptr;
};

TEST_F(MusicPlayerTest, FirstLaunchStoresTheMixersLevelsAndSaves) {
    mixer->SetFloat("MasterVolume", -3);
    mixer->SetFloat("MusicVolume", -12);
    mixer->SetFloat("MasterSFXVolume", -6);
    player = MakePlayer({0});
    Frames(1);
    PlayerData::DestroyInstance();
    PlayerData::Create();  // what the file holds
    const PlayerData& data = *PlayerData::instance();
    EXPECT_EQ(data.masterVolume, -3);
    EXPECT_EQ(data.musicVolume, -12);
    EXPECT_EQ(data.masterSFXVolume, -6);
}

TEST_F(MusicPlayerTest, LaterLaunchesPushTheSavedLevelsIntoTheMixer) {
    PlayerData::Create();
    PlayerData& data = *PlayerData::instance();
    // Three different levels, so that a value pushed to the wrong mixer parameter would show.
    data.masterVolume = -1;
    data.musicVolume = -20;
    data.masterSFXVolume = -80;
    data.Save();
    player = MakePlayer({0});
    Frames(1);
    float master = 0, music = 0, sfx = 0;
    ASSERT_TRUE(mixer->GetFloat("MasterVolume", &master) && mixer->GetFloat("MusicVolume", &music) &&
                mixer->GetFloat("MasterSFXVolume", &sfx));
    EXPECT_EQ(master, -1);
    EXPECT_EQ(music, -20);
    EXPECT_EQ(sfx, -80);
}

TEST_F(MusicPlayerTest, ComesUpAsTheOneInstanceBehindTheHooksAndAskingThirtyFramesPerSecond) {
    player = MakePlayer({0});
    // Held in a Ref because this object is expected to be gone after the next frame; the Ref then
    // tests false, where a plain pointer would dangle.
    Ref<MusicPlayer> second = MakePlayer({0, 0});
    Frames(1);
    EXPECT_EQ(MusicPlayer::instance(), player);
    EXPECT_FALSE(second) << "a second copy destroys itself";
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_TRUE(RunServices::hooks().hasMusicPlayer());
    EXPECT_TRUE(RunServices::hooks().updateVolumes);

    // Destroying the player must also withdraw its hooks, or callers going through RunServices
    // would still reach for a player that is gone.
    Destroy(player->gameObject());
    Frames(1);
    EXPECT_EQ(MusicPlayer::instance(), nullptr);
    EXPECT_FALSE(RunServices::hooks().hasMusicPlayer());
    EXPECT_FALSE(RunServices::hooks().updateVolumes);
}

TEST_F(MusicPlayerTest, RestartPlaysEveryStemFromTheStartSilentlyThenOnlyTheAlwaysOnLayers) {
    // Ratios of 0 and below mark the layers heard from the start: 0 and -1 rise to volume 0.1,
    // while 0.35 plays on at volume 0.
    player = MakePlayer({0, 0.35f, -1});
    Frames(1);  // the first frame's restart
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Source(i).isPlaying()) << i;
        EXPECT_EQ(Source(i).clip, player->stems[static_cast<size_t>(i)].clip) << i;
        EXPECT_EQ(Source(i).volume, 0) << i;
    }
    Frames(2);  // past 0.05 s
    EXPECT_FLOAT_EQ(Source(0).volume, 0.1f);
    EXPECT_EQ(Source(1).volume, 0);
    EXPECT_FLOAT_EQ(Source(2).volume, 0.1f);
    Frames(20);
    // Read from the silent stem: it has to advance like the others, so that it is in step with
    // them when it fades in.
    const float position = Source(1).time();
    EXPECT_GT(position, 0.5f);

    // A new theme restarts all layers together from their beginnings.
    player->SetStem(0, Loop("theme"));
    player->StartCoroutine(player->RestartAllStems());
    // No frame runs between starting the coroutine and these checks, so the clips must be swapped
    // and rewound before its first wait.
    EXPECT_EQ(Source(0).clip, player->GetStem(0));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Source(i).time(), 0) << i;
}

TEST_F(MusicPlayerTest, LayersFadeTowardTheSpeedRatioAtHalfAVolumeUnitPerSecond) {
    player = MakePlayer({0, 0.3f, 0.7f});
    Frames(3);
    Source(2).volume = 0.1f;  // heard, but the run is too slow for it
    const float dt = 1.0f / 30.0f;
    Frames(1, dt);
    // At a speed ratio of 0.5 the layers starting at 0 and 0.3 are wanted and the one at 0.7 is
    // not. One call moves a volume by 0.5 / 30, about 0.0167.
    player->UpdateVolumes(0.5f);
    EXPECT_FLOAT_EQ(Source(0).volume, 0.1f);
    EXPECT_NEAR(Source(1).volume, 0.5f * dt, 1e-6f);
    EXPECT_NEAR(Source(2).volume, 0.1f - 0.5f * dt, 1e-6f);
    // With the call above this makes seven steps, about 0.117 in all. That is more than the 0.1
    // between silent and full, so the volumes must stop at their targets and not pass them.
    for (int i = 0; i < 6; ++i) {  // 0.2 s in all is a full fade
        Frames(1, dt);
        player->UpdateVolumes(0.5f);
    }
    EXPECT_FLOAT_EQ(Source(0).volume, 0.1f);
    EXPECT_FLOAT_EQ(Source(1).volume, 0.1f);
    EXPECT_FLOAT_EQ(Source(2).volume, 0.0f);
}

TEST_F(MusicPlayerTest, AStemPastTheLastIsReportedAndNothingChanges) {
    player = MakePlayer({0, 0.5f});
    const auto before0 = player->GetStem(0), before1 = player->GetStem(1);
    // With two stems, 2 is the first index past the end and 7 is well beyond it. The two errors
    // counted below match the two SetStem calls, so GetStem has to return null without logging
    // one.
    for (int index : {2, 7}) {
        player->SetStem(index, Loop("stray"));
        EXPECT_EQ(player->GetStem(index), nullptr);
    }
    EXPECT_TRUE(log.Contains("Trying to set an undefined stem", LogType::Error));
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_EQ(player->GetStem(0), before0);
    EXPECT_EQ(player->GetStem(1), before1);
    EXPECT_EQ(player->stems.size(), 2u);
}

TEST_F(MusicPlayerTest, EnteringTheGameOverScreenTwiceWithTheSameThemeLeavesTheMusicPlaying) {
    player = MakePlayer({0});
    auto* over = GameObject::Create("GameOverState")->AddComponent<GameOverState>();
    over->gameOverTheme = Loop("sad");
    Frames(3);
    over->Enter(nullptr);
    EXPECT_EQ(player->GetStem(0), over->gameOverTheme);
    EXPECT_EQ(Source(0).time(), 0);
    Frames(15);
    const float position = Source(0).time();
    ASSERT_GT(position, 0.4f);
    ASSERT_FLOAT_EQ(Source(0).volume, 0.1f);

    // No frame runs between the two readings, so the position must be unchanged; a restart would
    // have put it back to 0.
    over->Enter(nullptr);
    EXPECT_FLOAT_EQ(Source(0).time(), position) << "not restarted";
    EXPECT_FLOAT_EQ(Source(0).volume, 0.1f) << "not silenced";
    Frames(1);
    EXPECT_GT(Source(0).time(), position);
}

}  // namespace
}  // namespace trilane::test
