/*
 * Steps through the hints by comparing the runner's move counts with a snapshot taken in Begin.
 * Update first moves on from a hint whose move has been made, then hides the panel or advances the
 * clock and animates. m_Clock drives everything visible: below zero the hint waits, and from zero
 * on it sets the fade, the loop number and the hand's pose. Pose itself reads no clock and depends
 * only on its arguments and the two travel distances.
 */
#include "game/flow/FirstRunHints.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"

namespace trilane {
namespace {

// Per hint: the phone's words, then the words of a build played with keys too.
constexpr std::string_view k_Texts[FirstRunHints::k_MoveCount][2] = {
    {"Swipe left or right to change lane", "Swipe left or right to change lane\n(\u2190 \u2192 or A D)"},
    {"Swipe up to jump", "Swipe up to jump\n(\u2191 or W)"},
    {"Swipe down to slide", "Swipe down to slide\n(\u2193 or S)"},
};
// Room for the longest of them, so that changing the words never allocates mid-run.
constexpr size_t k_TextCapacity = 64;

// Shares of one loop of the hand: the finger comes down and shows where the swipe starts, strokes
// across, lifts off where it ends, and stays away a moment before the next stroke.
constexpr float k_PressEnd = 0.15f;
// In a loop of 1.4 s the press ends at 0.21 s, the stroke at 0.98 s and the lift at 1.26 s.
constexpr float k_StrokeEnd = 0.7f;
constexpr float k_LiftEnd = 0.9f;

// Eases in and out, with zero speed at both ends: 0.25 gives about 0.16, and 0.5 stays 0.5.
float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void FirstRunHints::Fields(FieldVisitor& v) {
    v("panel", panel);
    v("hintText", hintText);
    v("hand", hand);
    v("handTravel", handTravel);
    v("handRise", handRise);
    v("strokeSeconds", strokeSeconds);
    v("fadeInSeconds", fadeInSeconds);
    v("pauseSeconds", pauseSeconds);
}

void FirstRunHints::Begin(CharacterInputController& runner) {
    m_Runner = &runner;
    // The counts are compared with this snapshot, so moves made before Begin don't complete a
    // hint.
    m_AtBegin = runner.movesMade();
    m_Current = 0;
    m_Clock = 0;
    // Matches no hint index, so the first Animate is sure to write the words.
    m_ShownText = -1;
    if (Text* text = hintText.get()) text->text.reserve(k_TextCapacity);
    Show(false);
}

void FirstRunHints::Clear() {
    m_Runner = nullptr;
    m_Current = k_MoveCount;
    Show(false);
}

// On false, move is left untouched.
bool FirstRunHints::showing(Move& move) const {
    const CanvasGroup* group = panel.get();
    if (!teaching() || !group || !group->gameObject()->activeSelf()) return false;
    move = static_cast<Move>(m_Current);
    return true;
}

std::string_view FirstRunHints::HintText(Move move, bool withKeys) {
    return k_Texts[static_cast<int>(move)][withKeys ? 1 : 0];
}

// ---- every frame

void FirstRunHints::Update() {
    // Checked ahead of OnStage, so a move that has been made counts even on a frame when hints are
    // hidden.
    if (teaching() && MadeSinceBegin(static_cast<Move>(m_Current)) > 0) NextHint();
    if (!teaching() || !OnStage()) {
        Show(false);
        return;
    }
    // Reached only on stage, so the pause and the fade stand still while the hints are hidden.
    m_Clock += Time::deltaTime();
    Show(m_Clock >= 0);
    if (m_Clock >= 0) Animate();
}

int FirstRunHints::MadeSinceBegin(Move move) const {
    const CharacterInputController* runner = m_Runner.get();
    // With the runner gone nothing counts as made; teaching() is false then too.
    if (!runner) return 0;
    const CharacterInputController::MoveCounts& now = runner->movesMade();
    switch (move) {
        case Move::ChangeLane:
            return now.laneChanges - m_AtBegin.laneChanges;
        case Move::Jump:
            return now.jumps - m_AtBegin.jumps;
        case Move::Slide:
            return now.slides - m_AtBegin.slides;
    }
    return 0;
}

void FirstRunHints::NextHint() {
    // Skips moves already made since Begin: if the runner jumped during the lane hint, index 0
    // goes straight to 2. When none is left, m_Current is k_MoveCount and teaching ends.
    do ++m_Current;
    while (m_Current < k_MoveCount && MadeSinceBegin(static_cast<Move>(m_Current)) > 0);
    // Starting below zero makes the pause: from -0.6 the clock needs 0.6 s on stage to reach zero.
    m_Clock = -pauseSeconds;
}

// Lane changes are refused until the countdown is over, and a runner out of lives has no use for
// a hint.
bool FirstRunHints::OnStage() const {
    const CharacterInputController* runner = m_Runner.get();
    const RunnerTrack* track = runner ? runner->trackManager.get() : nullptr;
    return track && track->timeToStart() < 0 && runner->currentLife() > 0;
}

void FirstRunHints::Show(bool shown) {
    CanvasGroup* group = panel.get();
    // SetActive is called only on a change, so Update can call this every frame.
    if (group && group->gameObject()->activeSelf() != shown) group->gameObject()->SetActive(shown);
}

void FirstRunHints::Animate() {
    const auto move = static_cast<Move>(m_Current);
    // The words are written once per hint, not on every frame.
    if (Text* text = hintText.get(); text && m_ShownText != m_Current) {
        const std::string_view words = HintText(move, Input::keysMakeSwipes());
        text->text.assign(words.data(), words.size());
        m_ShownText = m_Current;
    }
    if (CanvasGroup* group = panel.get())
        group->alpha = fadeInSeconds > 0 ? std::min(1.0f, m_Clock / fadeInSeconds) : 1;
    Image* picture = hand.get();
    RectTransform* rect = UI::RectOf(picture);
    // Written as a negated test so that zero, negative and NaN lengths all stop before the
    // divisions below.
    if (!rect || !(strokeSeconds > 0)) return;
    // At 3.5 s with 1.4 s strokes this is loop 2, and the phase is 0.7 / 1.4 = 0.5.
    const int loop = static_cast<int>(m_Clock / strokeSeconds);
    const HandPose pose = Pose(move, loop, std::fmod(m_Clock, strokeSeconds) / strokeSeconds);
    rect->anchoredPosition = pose.offset;
    picture->color.a = pose.alpha;
}

FirstRunHints::HandPose FirstRunHints::Pose(Move move, int loop, float phase) const {
    Vector2 stroke(0.0f);
    switch (move) {
        case Move::ChangeLane:
            stroke = Vector2(loop % 2 == 0 ? handTravel : -handTravel, 0);
            break;
        case Move::Jump:
            stroke = Vector2(0, handRise);
            break;
        case Move::Slide:
            stroke = Vector2(0, -handRise);
            break;
    }
    // Starting half a stroke back centres the movement: a travel of 340 runs from -170 to 170.
    const Vector2 start = stroke * -0.5f;
    if (phase < k_PressEnd) return {start, phase / k_PressEnd};
    if (phase < k_StrokeEnd) return {start + stroke * SmoothStep((phase - k_PressEnd) / (k_StrokeEnd - k_PressEnd)), 1};
    const Vector2 end = start + stroke;
    // Opacity falls from 1 to 0 at the stroke's end point; phase 0.8 gives 0.5. The hand is then
    // invisible until the loop restarts, so its jump back to the start isn't seen.
    if (phase < k_LiftEnd) return {end, 1 - (phase - k_StrokeEnd) / (k_LiftEnd - k_StrokeEnd)};
    return {end, 0};
}

}  // namespace trilane
