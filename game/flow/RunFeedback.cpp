/*
 * Each effect is driven by a timer holding the seconds since its trigger. LateUpdate advances the
 * timers, Watch compares the run's counters with last frame's and sets the matching timer to 0,
 * and Animate turns every timer into a scale, colour or offset through the static curve functions.
 * A large timer value such as 1e6 therefore means the effect is at rest. BeginRun must come before
 * a run so that the first Watch only records the counters, and OnDisable undoes what was done to
 * the camera.
 */
#include "game/flow/RunFeedback.h"

#include <algorithm>
#include <cmath>

#include "game/character/CharacterInputController.h"
#include "game/progress/PlayerData.h"
#include "game/track/TrackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace trilane {
namespace {

const Color k_MilestoneColor{1.0f, 0.82f, 0.2f, 1.0f};
constexpr float k_SparkleReach = 150.0f;  // canvas units a sparkle flies
constexpr float k_LineSpeed = 2.5f;       // screen heights a second at full speed
constexpr float k_LineLength = 420.0f;    // canvas units

// Eases from 1 at t = 0 to 0 at t = length, slowing into the end.
float EaseOut(float t, float length) {
    // The clamp makes any t past length give 0, so a resting timer of 1e6 needs no special case.
    // Halfway through, the result is 0.25, not 0.5.
    const float left = 1.0f - Mathf::Clamp01(t / length);
    return left * left;
}

void SetScale(RectTransform* rect, float s) {
    // Writes only on a change, so counters at rest do not touch their transforms every frame.
    // Comparing x is enough because the scales written here have x equal to y.
    if (rect && rect->transform()->localScale().x != s) rect->transform()->SetLocalScale(Vector3(s, s, 1));
}

void SetActive(RectTransform* rect, bool active) {
    if (rect && rect->gameObject()->activeSelf() != active) rect->gameObject()->SetActive(active);
}

}  // namespace

void RunFeedback::Fields(FieldVisitor& v) {
    v("trackManager", trackManager);
    v("hitFlash", hitFlash);
    v("coinCounter", coinCounter);
    v("premiumCounter", premiumCounter);
    v("multiplierCounter", multiplierCounter);
    v("multiplierText", multiplierText);
    v("sparkleOrigin", sparkleOrigin);
    v("speedLinesGroup", speedLinesGroup);
    v("banner", banner);
    v("audio", audio);
    v("hurtSound", hurtSound);
    v("milestoneSound", milestoneSound);
}

float RunFeedback::PopScale(float t) {
    if (t < 0 || t >= k_PopSeconds) return 1.0f;
    // With a peak of 1.35, half of the pop (0.125 s) gives 1 + 0.35 * 0.25 = 1.0875.
    return 1.0f + (k_PopScale - 1.0f) * EaseOut(t, k_PopSeconds);
}

float RunFeedback::FlashAlpha(float t) {
    if (t < 0 || t >= k_FlashSeconds) return 0.0f;
    return k_FlashAlpha * EaseOut(t, k_FlashSeconds);
}

Vector3 RunFeedback::ShakeOffset(float t) {
    if (t < 0 || t >= k_ShakeSeconds) return Vector3(0.0f);
    // Two unrelated fast wobbles, so the jolt has no visible rhythm; no random draws.
    const float a = k_ShakeAmplitude * EaseOut(t, k_ShakeSeconds);
    // Sine stays within 1 and the amplitude only shrinks, which bounds both axes. The 1.3 phase
    // gives z an offset at t = 0, when the y term is still 0.
    return Vector3(0.0f, a * std::sin(t * 97.0f), a * 0.6f * std::sin(t * 71.0f + 1.3f));
}

float RunFeedback::SpeedShare(float speedRatio) {
    // A ratio of 0.675 gives 0.325 / 0.65 = 0.5; the clamp covers ratios below the start and above
    // 1.
    return Mathf::Clamp01((speedRatio - k_LinesFrom) / (1.0f - k_LinesFrom));
}

void RunFeedback::BeginRun(bool rerun) {
    // Makes the next Watch take the counters as a new baseline, so values that jump between runs,
    // or on a continue, set off no hit, coin or multiplier effect.
    m_Watching = false;
    // A continued run keeps its best to beat and the announced flag, so the banner cannot appear a
    // second time.
    if (rerun) return;
    const PlayerData* data = PlayerData::instance();
    // The first entry is taken as the best score. Missing data, an empty list or a negative score
    // all give 0, which switches the announcement off.
    m_BestToBeat = data && !data->highscores.empty() ? std::max(0, data->highscores.front().score) : 0;
    m_BestAnnounced = false;
    m_SinceBanner = 1e6f;
    SetActive(banner.get(), false);
}

void RunFeedback::LateUpdate() {
    const TrackManager* track = trackManager.get();
    const CharacterInputController* runner = track ? track->characterController.get() : nullptr;
    // Without a track or runner the timers stand still as well, so a running effect pauses instead
    // of expiring unseen.
    if (!track || !runner) return;
    const float dt = Time::deltaTime();
    m_SinceHit += dt;
    m_SinceCoin += dt;
    m_SincePremium += dt;
    m_SinceMultiplier += dt;
    m_SinceSparkle += dt;
    m_SinceBanner += dt;
    // Watch runs after the timers have advanced and before Animate, so a new effect is drawn at t
    // = 0, its full strength, in the frame of its trigger.
    Watch(*track);
    Animate(*track, dt);
}

void RunFeedback::Watch(const TrackManager& track) {
    const CharacterInputController& runner = *track.characterController;
    const int life = runner.currentLife(), coins = runner.coins(), premium = runner.premium();
    const int multiplier = track.multiplier();
    if (m_Watching) {
        // A loss of several lives within one frame still counts as a single hit.
        if (life < m_Life) OnHit();
        if (coins > m_Coins) {
            m_SinceCoin = 0;
            // Coins come in streams: a burst half through goes on rather than flickering anew.
            if (m_SinceSparkle > k_SparkleSeconds * 0.5f) m_SinceSparkle = 0;
        }
        if (premium > m_Premium) m_SincePremium = 0;
        if (multiplier > m_Multiplier) {
            m_SinceMultiplier = 0;
            AudioSource::PlayOnce(audio.get(), milestoneSound);
        }
    }
    // This check does not depend on m_Watching, since it compares with a fixed score and not with
    // last frame. Equalling the best is not enough: with 500 to beat, 501 is the first score
    // announced.
    if (!m_BestAnnounced && m_BestToBeat > 0 && track.score() > m_BestToBeat) {
        m_BestAnnounced = true;
        m_SinceBanner = 0;
        SetActive(banner.get(), true);
        AudioSource::PlayOnce(audio.get(), milestoneSound);
    }
    // Stored after the comparisons; storing them earlier would hide every change.
    m_Life = life;
    m_Coins = coins;
    m_Premium = premium;
    m_Multiplier = multiplier;
    m_Watching = true;
}

void RunFeedback::OnHit() {
    m_SinceHit = 0;
    AudioSource::PlayOnce(audio.get(), hurtSound);
    if (!m_Camera) m_Camera = Camera::main();
    // A second hit during a shake restarts the timer but keeps the first base position. The camera
    // is displaced at that moment, and taking that as the base would leave it off its place after
    // the shake.
    if (Camera* camera = m_Camera.get(); camera && !m_Shaking) {
        m_ShakeBase = camera->transform()->localPosition();
        m_Shaking = true;
    }
}

void RunFeedback::Animate(const TrackManager& track, float dt) {
    if (Image* flash = hitFlash.get()) {
        const float alpha = FlashAlpha(m_SinceHit);
        flash->color.a = alpha;
    }
    SetScale(coinCounter.get(), PopScale(m_SinceCoin));
    SetScale(premiumCounter.get(), PopScale(m_SincePremium));
    SetScale(multiplierCounter.get(), PopScale(m_SinceMultiplier));
    if (Text* text = multiplierText.get()) {
        // The gold lasts 0.75 s, three times the pop, so at 0.25 s the scale is back to 1 while
        // about 0.44 of the tint remains.
        const float gold = EaseOut(m_SinceMultiplier, k_PopSeconds * 3);
        text->color = Color(1.0f) + (k_MilestoneColor - Color(1.0f)) * gold;
    }
    // Only an active banner is handled, so once the time is up and it is hidden, this block is
    // skipped until Watch shows it again.
    if (RectTransform* b = banner.get(); b && b->gameObject()->activeSelf()) {
        SetScale(b, PopScale(m_SinceBanner));
        if (m_SinceBanner > k_BannerSeconds) SetActive(b, false);
    }
    AnimateSparkles();
    AnimateSpeed(track, dt);
    ShakeCamera();
}

void RunFeedback::AnimateSparkles() {
    const bool on = m_SinceSparkle < k_SparkleSeconds;
    const float t = Mathf::Clamp01(m_SinceSparkle / k_SparkleSeconds);
    for (int i = 0; i < k_Sparkles; ++i) {
        RectTransform* s = sparkles[static_cast<size_t>(i)].get();
        if (!s) continue;
        SetActive(s, on);
        if (!on) continue;
        // Fanned out from the left round to below the counter, away from the screen's edges.
        const float angle = Mathf::PI * (0.9f + 0.6f * static_cast<float>(i) / (k_Sparkles - 1));
        // Fast at first and slowing towards the full reach: at t = 0.5 a sparkle has already
        // covered 0.75 of it, 112.5 units.
        const float reach = k_SparkleReach * (1.0f - (1.0f - t) * (1.0f - t));
        s->anchoredPosition = Vector2(std::cos(angle), std::sin(angle)) * reach;
        const float size = 1.0f - t * 0.7f;
        s->transform()->SetLocalScale(Vector3(size, size, 1));
        if (Text* star = s->gameObject()->GetComponent<Text>()) star->color.a = 1.0f - t;
    }
}

void RunFeedback::AnimateSpeed(const TrackManager& track, float dt) {
    // A track that is not moving counts as share 0, which hides the streaks and returns the view
    // to its base width.
    const float share = track.isMoving() ? SpeedShare(track.speedRatio()) : 0.0f;
    if (CanvasGroup* group = speedLinesGroup.get()) group->alpha = share * 0.6f;
    if (share > 0) {
        // The phase is kept within one cycle, so it loses no float precision over a long run. It
        // stops while the group's alpha is 0.
        m_LinePhase = std::fmod(m_LinePhase + dt * k_LineSpeed * (0.5f + share), 1.0f);
        for (int i = 0; i < k_SpeedLines; ++i) {
            RectTransform* line = speedLines[static_cast<size_t>(i)].get();
            if (!line) continue;
            // Each streak has its own offset along the fall, so they never move as one block.
            const float phase = std::fmod(m_LinePhase + static_cast<float>(i) * 0.37f, 1.0f);
            // Phase 0 puts a streak at +1170 and phase 1 at -1170, which is half its length beyond
            // either end of the 1920 span, so the jump back to the top happens at the extremes.
            line->anchoredPosition.y = (0.5f - phase) * (1920.0f + k_LineLength);
        }
    }
    if (!m_Camera) m_Camera = Camera::main();
    if (Camera* camera = m_Camera.get()) {
        // Read once, before the first widening. Reading it again each frame would take the widened
        // value as the base and let the view grow without end.
        if (m_BaseFieldOfView <= 0) m_BaseFieldOfView = camera->fieldOfView;
        camera->fieldOfView = m_BaseFieldOfView + k_WiderView * share;
    }
}

void RunFeedback::ShakeCamera() {
    Camera* camera = m_Camera.get();
    if (!m_Shaking || !camera) return;
    Transform* t = camera->transform();
    Vector3 p = t->localPosition();
    const Vector3 offset = ShakeOffset(m_SinceHit);
    // The lane slide owns x; the shake moves only y and z, from where they were.
    p.y = m_ShakeBase.y + offset.y;
    p.z = m_ShakeBase.z + offset.z;
    t->SetLocalPosition(p);
    // Cleared only after the position is written: from k_ShakeSeconds on the offset is exactly 0,
    // so this last write puts y and z back on the base.
    if (m_SinceHit >= k_ShakeSeconds) m_Shaking = false;
}

void RunFeedback::RestoreCamera() {
    Camera* camera = m_Camera.get();
    if (!camera) return;
    if (m_Shaking) {
        // Starts from the current position so that x, which the lane slide may have changed since
        // the hit, is kept.
        Vector3 p = camera->transform()->localPosition();
        p.y = m_ShakeBase.y;
        p.z = m_ShakeBase.z;
        camera->transform()->SetLocalPosition(p);
        m_Shaking = false;
    }
    if (m_BaseFieldOfView > 0) camera->fieldOfView = m_BaseFieldOfView;
}

void RunFeedback::OnDisable() {
    // The camera is restored first, then the hit timer is pushed past its end so that neither
    // flash nor shake resumes when the component is enabled again.
    RestoreCamera();
    m_SinceHit = 1e6f;
    m_Watching = false;
}

}  // namespace trilane
