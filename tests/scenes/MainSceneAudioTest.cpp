// The game scene with its music and sound effects from the shipped audio packages, and without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "game/audio/MusicPlayer.h"
#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "game/hooks/RunServices.h"
#include "game/progress/PlayerData.h"
#include "game/track/Coin.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/TrackManager.h"
#include "platform/assets/AssetBundles.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Scenes.h"
#include "scenes/ShippedGameFixture.h"

namespace trilane::test {
namespace {

namespace fs = std::filesystem;

// Offline mixing of what the scene plays, at the clips' shared rate: every clip of the shipped
// packages is mono at 22050 Hz. Levels are in dB of full scale (a full-scale square is 0 dB).
constexpr int k_Rate = 22050;

double Db(double meanSquare) { return 10 * std::log10(std::max(meanSquare, 1e-12)); }

double MeanSquare(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0 : sum / static_cast<double>(s.size());
}

// The level that the signal's 50 ms blocks stay under nine times out of ten: how loud it gets
// when it is busy.
double LoudBlocksDb(const std::vector<float>& s) {
    constexpr size_t k_Block = k_Rate / 20;
    std::vector<double> blocks;
    for (size_t at = 0; at + k_Block <= s.size(); at += k_Block)
        blocks.push_back(MeanSquare(std::vector<float>(s.begin() + static_cast<std::ptrdiff_t>(at),
                                                       s.begin() + static_cast<std::ptrdiff_t>(at + k_Block))));
    if (blocks.empty()) return Db(0);
    std::sort(blocks.begin(), blocks.end());
    return Db(blocks[blocks.size() * 9 / 10]);
}

// Adds seconds of what the voice plays from where it is now, wrapping loops, at its gain.
void AddVoice(const AudioSource& source, const AudioSource::Voice& v, std::vector<float>& mix) {
    ASSERT_EQ(v.clip->frequency(), k_Rate) << v.clip->name;
    ASSERT_EQ(v.clip->channels(), 1) << v.clip->name;
    const std::vector<int16_t>& pcm = v.clip->pcm();
    const float gain = source.Gain(v) / 32767.0f;
    size_t at = static_cast<size_t>(v.position * k_Rate);
    for (float& out : mix) {
        if (at >= pcm.size()) {
            if (!v.loop || pcm.empty()) break;
            at = 0;
        }
        out += static_cast<float>(pcm[at++]) * gain;
    }
}

// The part of the signal above 2 kHz: a fourth-order Butterworth high-pass (two biquads).
std::vector<float> AboveTwoKilohertz(std::vector<float> s) {
    constexpr double k_Pi = 3.14159265358979323846;
    const double w = 2 * k_Pi * 2000 / k_Rate, cosw = std::cos(w);
    for (double q : {0.5411961, 1.3065630}) {
        const double alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        const double b0 = (1 + cosw) / 2 / a0, b1 = -(1 + cosw) / a0, b2 = b0;
        const double a1 = -2 * cosw / a0, a2 = (1 - alpha) / a0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& x : s) {
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            x = static_cast<float>(y);
        }
    }
    return s;
}

class MainSceneAudioTest : public ShippedGameTest {
protected:
    // Loads "main" and waits for the content.
    void OpenGame() {
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("main"));
        manager = GameManager::instance();
        ASSERT_NE(manager, nullptr);
        loadout = dynamic_cast<LoadoutState*>(manager->topState());
        ASSERT_NE(loadout, nullptr);
        ASSERT_LT(FramesUntilLoaded(), 30);
        // The sound packages are read once GO can be pressed; the effects come after the music.
        EXPECT_EQ(AssetBundles::GetLoadedAssetBundle("audio/music"), nullptr) << "read before what GO needs";
        int frames = 0;
        for (; frames < 30 && !AudioSettled(); ++frames) Frames(1);
        ASSERT_LT(frames, 30) << "the sound packages did not settle";
        Frames(5);
        player = MusicPlayer::instance();
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(player->stems.size(), 4u);
    }
    // The effects package, read after the music, is in.
    static bool AudioSettled() { return AssetBundles::GetLoadedAssetBundle("audio/effects") != nullptr; }
    AudioSource& Stem(int i) { return *player->stems[static_cast<size_t>(i)].source; }
    // Starts a run nobody steers on a track that turns often, and plays it until every layer is
    // fully in.
    TrackManager* RunToFullSpeed() {
        auto* run = dynamic_cast<GameState*>(manager->states[1].get());
        TrackManager* track = run ? run->trackManager.get() : nullptr;
        if (!track) return nullptr;
        track->invincible = true;
        track->SetTrackSeed(3);
        loadout->StartGame();
        for (int frame = 0; frame < 30 * 60 && track->speedRatio() < 1; ++frame) Frames(1);
        Frames(30);
        return track;
    }
    // seconds of what the audible voices play from now on, those of the music stems or all of them.
    std::vector<float> Mix(float seconds, bool musicOnly) {
        std::vector<float> mix(static_cast<size_t>(seconds * k_Rate), 0.0f);
        AudioSource::active().ForEach([&](AudioSource& s) {
            if (musicOnly && s.outputAudioMixerGroup != "Music") return;
            for (int i = 0; i < AudioSource::voiceCount(); ++i)
                if (s.Audible(s.voice(i))) AddVoice(s, s.voice(i), mix);
        });
        return mix;
    }
    // A one-shot of clip on source, alone, from its start to its end.
    static std::vector<float> OneShot(const AudioSource& source, const std::shared_ptr<AudioClip>& clip) {
        std::vector<float> mix(static_cast<size_t>(clip->samples()), 0.0f);
        AudioSource::Voice v;
        v.clip = clip;
        AddVoice(source, v, mix);
        return mix;
    }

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

TEST_F(MainSceneAudioTest, AtFullSpeedTheMusicAndWhatSoundsWithItLeaveHeadroom) {
    OpenGame();
    TrackManager* track = RunToFullSpeed();
    ASSERT_NE(track, nullptr);
    ASSERT_TRUE(track->isMoving());
    for (int i = 0; i < 4; ++i) ASSERT_FLOAT_EQ(Stem(i).volume, player->maxVolume) << i;
    // Summed in mono: neither channel of the device gets more than this.
    EXPECT_LT(Db(MeanSquare(Mix(Stem(0).clip->length(), true))), -14.0);
    // The track's own sounds (missiles on the move) must not pile up as the run goes on; this
    // track turns often.
    for (int half = 1; half <= 6; ++half) {
        Frames(30 * 30);
        EXPECT_LT(Db(MeanSquare(Mix(2, false))), -14.0) << half * 30 << " s after full speed";
    }
}

TEST_F(MainSceneAudioTest, PickupsAndHitsStandAtLeastSixDecibelsOverTheMusicInTheirBand) {
    OpenGame();
    TrackManager* track = RunToFullSpeed();
    ASSERT_NE(track, nullptr);
    CharacterInputController* runner = track->characterController.get();
    CharacterCollider* body = runner->characterCollider.get();
    ASSERT_TRUE(runner->character && runner->character->hitSound);
    // Where the music is busiest in that band, each effect still comes out 6 dB over it.
    const double music = LoudBlocksDb(AboveTwoKilohertz(Mix(Stem(0).clip->length(), true)));
    for (const auto& clip : {body->coinSound, body->premiumSound, runner->character->hitSound}) {
        ASSERT_NE(clip, nullptr);
        const double effect = Db(MeanSquare(AboveTwoKilohertz(OneShot(*body->audio(), clip))));
        EXPECT_GE(effect, music + 6.0) << clip->name;
    }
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
