#pragma once
// The screens' calls to two long-lived services that are reached through class-wide instances:
// the music player (stem 0 holds the screen's theme) and the ad controller. Each hook stands for
// "the instance exists": an unset hook means the service is not there, and the call site does
// nothing. The services set the hooks when they come up and clear them when they go.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Routine.h"

namespace trilane {

class RunServices {
public:
    // Music player: the clip of a stem (null past the last stem), setting it, and the routine
    // that restarts all stems (run it on the calling screen's component).
    std::function<std::shared_ptr<AudioClip>(int index)> getStem;
    std::function<void(int index, std::shared_ptr<AudioClip> clip)> setStem;
    std::function<Routine()> restartAllStems;
    // Music player: fades the layers toward the runner's speed ratio (0 at the track's minimum
    // speed, 1 at its maximum); called every frame of a moving run, so it must not allocate.
    std::function<void(float currentSpeedRatio)> updateVolumes;
    // Ad controller: asks for an interstitial advertisement, or for the one of the secondary
    // slot (entering the game-over screen).
    std::function<void()> showInterstitialAd;
    std::function<void()> showInterstitialAd_P;
    // Ad controller: asks for a rewarded advertisement with a reward tag ("Over" continues the
    // run, "Mission" adds a mission, "Shop" gives coins). The reward, if earned, arrives later
    // through the tag's receiver; a request that finds no ad gives nothing.
    std::function<void(const std::string& rewardType)> showRewardedAd;
    // Ad controller: a full-screen advertisement it asked for is on the screen now (false right
    // after a request that found no ad ready).
    std::function<bool()> fullScreenAdShowing;
    // The window's replay: plays the session so far, up to the game-over screen of the run just
    // played, again in a window of its own. Unset where there is none (headless, tests, phones).
    std::function<void()> watchReplay;

    bool hasMusicPlayer() const { return getStem && setStem && restartAllStems; }

    // The process-wide hooks.
    static RunServices& hooks();
    // Clears every hook (tests, shutdown).
    static void Reset();
};

}  // namespace trilane
