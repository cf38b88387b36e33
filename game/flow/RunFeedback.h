#pragma once
// What the run screen does, beyond its read-outs, to make the run felt: it watches the run's
// counters every frame and answers each change.
//   a hit (a life lost): a red flash over the screen, a short shake of the camera, hurtSound;
//   a coin or gem: its counter pops and a burst of sparkles flies off the coin counter;
//   the multiplier rising: it pops, turns gold for a moment, milestoneSound;
//   the score passing the best stored score: a "NEW BEST!" banner pops up once a run, with
//   milestoneSound;
//   speed: streaks race down the screen's sides and the view widens as the speed ratio climbs.
// Every object it moves is built with the screen (no allocation while the run goes on), and it
// draws no random numbers, so a seeded run plays out the same with or without it. Leaving the
// run (disabling) puts the camera back as it found it. Main thread only.
#include <array>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace trilane {

class TrackManager;

class RunFeedback : public Component {
    TRILANE_COMPONENT(RunFeedback)
public:
    static constexpr int k_Sparkles = 6;
    static constexpr int k_SpeedLines = 8;
    static constexpr float k_FlashSeconds = 0.35f;
    static constexpr float k_FlashAlpha = 0.55f;
    static constexpr float k_ShakeSeconds = 0.3f;
    static constexpr float k_ShakeAmplitude = 0.18f;  // world units at the start of the shake
    static constexpr float k_PopSeconds = 0.25f;
    static constexpr float k_PopScale = 1.35f;  // a counter's size at the start of its pop
    static constexpr float k_SparkleSeconds = 0.45f;
    static constexpr float k_BannerSeconds = 1.6f;
    static constexpr float k_WiderView = 10.0f;  // degrees added to the view at full speed
    static constexpr float k_LinesFrom = 0.35f;  // speed ratio where the streaks begin to show

    Ref<TrackManager> trackManager;
    Ref<Image> hitFlash;  // covers the screen; its alpha is driven here
    Ref<RectTransform> coinCounter, premiumCounter, multiplierCounter;
    Ref<Text> multiplierText;                             // tinted gold while it pops
    std::array<Ref<RectTransform>, k_Sparkles> sparkles;  // children of sparkleOrigin, hidden at rest
    Ref<RectTransform> sparkleOrigin;
    std::array<Ref<RectTransform>, k_SpeedLines> speedLines;  // anchored to the screen's sides
    Ref<CanvasGroup> speedLinesGroup;
    Ref<RectTransform> banner;  // "NEW BEST!": shown, popped and hidden here
    Ref<AudioSource> audio;
    std::shared_ptr<AudioClip> hurtSound;
    std::shared_ptr<AudioClip> milestoneSound;

    void Fields(FieldVisitor& v) override;
    void LateUpdate() override;
    void OnDisable() override;

    // A fresh run (not a continued one): the counters start from the run's values and the best
    // score to beat is read from the player's high scores.
    void BeginRun(bool rerun);

    // Scale of a popping element t seconds into its pop: k_PopScale at 0 easing back to 1 at
    // k_PopSeconds and after; 1 before it starts (negative t).
    static float PopScale(float t);
    // Alpha of the hit flash t seconds after the hit: k_FlashAlpha at 0, fading to 0 at
    // k_FlashSeconds.
    static float FlashAlpha(float t);
    // The camera's offset t seconds into a shake: within k_ShakeAmplitude, decaying to exactly 0
    // at k_ShakeSeconds and after.
    static Vector3 ShakeOffset(float t);
    // How much of the speed effects show at a speed ratio: 0 below k_LinesFrom, 1 at 1 and above.
    static float SpeedShare(float speedRatio);

    bool shaking() const { return m_SinceHit < k_ShakeSeconds; }
    int bestToBeat() const { return m_BestToBeat; }

private:
    void Watch(const TrackManager& track);
    void OnHit();
    void Animate(const TrackManager& track, float dt);
    void AnimateSparkles();
    void AnimateSpeed(const TrackManager& track, float dt);
    void ShakeCamera();
    void RestoreCamera();

    int m_Life = 0, m_Coins = 0, m_Premium = 0, m_Multiplier = 0;
    bool m_Watching = false;
    int m_BestToBeat = 0;  // 0: no best yet, nothing to announce
    bool m_BestAnnounced = false;
    float m_SinceHit = 1e6f, m_SinceCoin = 1e6f, m_SincePremium = 1e6f, m_SinceMultiplier = 1e6f;
    float m_SinceSparkle = 1e6f, m_SinceBanner = 1e6f;
    float m_LinePhase = 0;
    Ref<Camera> m_Camera;
    float m_BaseFieldOfView = 0;
    Vector3 m_ShakeBase{0.0f};  // the camera's local position when the shake began
    bool m_Shaking = false;
};

}  // namespace trilane
