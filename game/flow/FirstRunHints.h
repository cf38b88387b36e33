#pragma once
// The hints of a player's first run: "Swipe left or right to change lane", then "Swipe up to
// jump", then "Swipe down to slide", one at a time, each over an animated hand that strokes the
// screen the way the swipe goes. A hint goes as soon as the runner has made its move (a lane
// change, a jump, a slide, read from the character controller, so a swipe that the runner
// refuses does not count); a move the player has already found by the time its hint would come
// is not taught again. On a build played with keys as well (see Input::keysMakeSwipes) each hint
// also names its keys.
//
// The first hint appears when the countdown is over, since lane changes are refused until then;
// each next one follows a short pause later. The hints stay off the screen while the runner has
// no lives left, and a continued run picks up where they were. The run state decides which run
// teaches (Begin) and which does not (Clear).
//
// Update allocates nothing: the three texts are fixed, and the text's string keeps the capacity
// reserved on Begin. Main thread only.
#include <cstdint>
#include <string_view>

#include "game/character/CharacterInputController.h"
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace trilane {

class FirstRunHints final : public Component {
    TRILANE_COMPONENT(FirstRunHints)
public:
    // In the order they are taught.
    enum class Move : uint8_t { ChangeLane, Jump, Slide };
    static constexpr int k_MoveCount = 3;

    Ref<CanvasGroup> panel;  // the hint on screen: shown while one is up, faded in by its alpha
    Ref<Text> hintText;
    Ref<Image> hand;             // moved inside its parent's rectangle, from its centre
    float handTravel = 340.0f;   // canvas units from the start of a sideways stroke to its end
    float handRise = 110.0f;     // the same for an upward or downward stroke
    float strokeSeconds = 1.4f;  // one loop of the hand: it presses, strokes, lifts and fades
    float fadeInSeconds = 0.25f;
    float pauseSeconds = 0.6f;  // between one hint going and the next appearing

    void Fields(FieldVisitor& v) override;
    void Update() override;

    // Teaches the three moves on this run of the runner, counting moves from now.
    void Begin(CharacterInputController& runner);
    // Teaches nothing: no hint shows until the next Begin.
    void Clear();

    // A hint is up, or still to come.
    bool teaching() const { return m_Runner && m_Current < k_MoveCount; }
    // The hint on screen now, if any.
    bool showing(Move& move) const;

    // The hint's words; withKeys adds the keys that make the same swipe.
    static std::string_view HintText(Move move, bool withKeys);
    // Where the hand is in its loop of a hint, as an offset from its resting centre (canvas
    // units) and an opacity. phase is the share of the loop gone by, 0..1; a sideways hint goes
    // right on even loops and left on odd ones.
    struct HandPose {
        Vector2 offset;
        float alpha = 0;
    };
    HandPose Pose(Move move, int loop, float phase) const;

private:
    int MadeSinceBegin(Move move) const;
    void NextHint();
    void Show(bool shown);
    void Animate();
    bool OnStage() const;

    Ref<CharacterInputController> m_Runner;
    CharacterInputController::MoveCounts m_AtBegin;
    int m_Current = k_MoveCount;  // index of the hint being taught; k_MoveCount: none
    float m_Clock = 0;            // seconds the current hint has been up; negative while it waits
    int m_ShownText = -1;         // hint whose words the text holds
};

}  // namespace trilane
