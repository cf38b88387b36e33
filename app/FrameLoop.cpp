/*
 * Steps the engine frame by frame until a frame limit, a quit, a finished replay or a finished bot
 * ends the loop. Step and time are worked out first, may be replaced by a replay, and then go to
 * the engine.
 */
#include "app/FrameLoop.h"

#include <algorithm>

#include "app/AutoplaySession.h"
#include "app/ReplaySession.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace trilane {
namespace {

double Micros(FrameLoop::Clock::time_point a, FrameLoop::Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

}  // namespace

FrameLoop::FrameLoop(Settings settings) : m_Settings(std::move(settings)), m_Start(Clock::now()), m_Last(m_Start) {}

bool FrameLoop::over() const {
    const Settings& s = m_Settings;
    // A negative count sets no limit; 0 runs no frame at all.
    if (s.frames >= 0 && m_Frame >= s.frames) return true;
    if (Application::isQuitting()) return true;
    if (ReplaySession::Finished()) return true;
    return s.endWhenBotDone && s.bot && s.bot->done();
}

float FrameLoop::NextStep(Clock::time_point frameStart) {
    if (m_Settings.fixedStep > 0) return m_Settings.fixedStep;
    // After 50 ms the step is 0.05; after 400 ms it is held at 0.1. The first frame counts from
    // the loop's construction.
    return std::min(k_MaxFrameStep, static_cast<float>(Micros(m_Last, frameStart) * 1e-6));
}

bool FrameLoop::StepOneFrame() {
    if (over()) return false;
    const Clock::time_point frameStart = Clock::now();
    if (m_Settings.beforeFrame) m_Settings.beforeFrame();
    const float step = NextStep(frameStart);
    AutoplaySession* bot = m_Settings.bot;
    if (bot) bot->BeforeFrame(step);
    m_Meter.Begin();
    const bool fixed = m_Settings.fixedStep > 0;
    float dt = step;
    float now = fixed ? m_FixedTime + step : static_cast<float>(Micros(m_Start, frameStart) * 1e-6);
    // A replay plays each frame with the step and time it was recorded with.
    ReplaySession::BeforeFrame(dt, now);
    if (fixed) m_FixedTime = now;
    Engine::Get().Step(dt, now);
    if (bot) {
        FrameCost cost = m_Meter.End();
        if (m_Settings.costFromFrameStart) cost.wallMicros = Micros(frameStart, Clock::now());
        bot->AfterFrame(cost);
    }
    // The start, not the end, is kept, so the time spent in afterFrame goes into the next step.
    m_Last = frameStart;
    ++m_Frame;
    // The count is already raised: with 60 frames this holds as the sixtieth ends.
    const bool lastFrame = m_Frame == m_Settings.frames || Application::isQuitting() || ReplaySession::Finished();
    if (m_Settings.afterFrame) m_Settings.afterFrame(lastFrame);
    return true;
}

void FrameLoop::Run() {
    while (StepOneFrame()) {
    }
}

}  // namespace trilane
