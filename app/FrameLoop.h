#pragma once
// The one frame loop, for headless runs, the bot and the window alike. Each frame: the host's own
// work first (a window pumps its events), the bot's taps, one engine step, the bot's record of
// what the frame cost, then the host's work after it (a window draws a screenshot and presents).
//
// A fixed step advances the game by the same amount every frame and counts real time as the sum
// of the steps, so that a run repeats exactly. Otherwise a frame advances by the wall-clock time
// since the last one, at most k_MaxFrameStep.
//
// A host that is given frames one at a time (a browser's animation frames) calls StepOneFrame
// for each; the others call Run.
#include <chrono>
#include <functional>

#include "platform/core/FrameMeter.h"

namespace trilane {

class AutoplaySession;

// A longer frame (a stall, a dragged window, a breakpoint) is played as this much, so that the
// game never leaps through an obstacle or a whole countdown in one step.
inline constexpr float k_MaxFrameStep = 0.1f;

class FrameLoop {
public:
    using Clock = std::chrono::steady_clock;

    struct Settings {
        int frames = -1;      // frames to run; negative: until the application quits
        float fixedStep = 0;  // seconds a frame; 0: the wall clock's
        AutoplaySession* bot = nullptr;
        bool endWhenBotDone = false;
        // The bot's frame cost counts from the start of the frame, input and taps included,
        // rather than the engine step alone.
        bool costFromFrameStart = false;
        std::function<void()> beforeFrame;
        // lastFrame: the frames have run out or the game is quitting.
        std::function<void(bool lastFrame)> afterFrame;
    };

    explicit FrameLoop(Settings settings);

    // Runs one frame, unless the loop is over; returns whether it ran one.
    bool StepOneFrame();
    // Runs frames until the loop is over.
    void Run();
    bool over() const;
    int framesRun() const { return m_Frame; }

private:
    float NextStep(Clock::time_point frameStart);

    Settings m_Settings;
    Clock::time_point m_Start;
    Clock::time_point m_Last;
    float m_FixedTime = 0;
    int m_Frame = 0;
    FrameMeter m_Meter;
};

}  // namespace trilane
