#pragma once
// The program with a window and a GL context. Three ways to run it:
//   interactive   a visible, resizable window; real time, each frame clamped to k_MaxFrameStep (FrameLoop.h); sound
//                 through SDL_mixer (silent, logged once, without a sound device);
//   screenshot    a hidden window; N frames at the fixed step, like headless timing, so the
//                 picture is the same on every run; the last frame is saved as PNG;
//   benchmark     like screenshot, and reports the time the renderer takes apart from the
//                 whole frame (median and 99th percentile, microseconds) on standard output.
// Where no window can be opened it says so in one line and returns non-zero.
#include <chrono>

#include "app/Options.h"

namespace trilane {

class FrameHistogram;
class GlContext;
class GlRenderer;

class WindowedBackend {
public:
    explicit WindowedBackend(const Options& options) : m_Options(options) {}
    int Run();

    // The line printed where there is no display, naming the ways that do work.
    static void ReportNoWindow(const char* why);

private:
    bool fixedStep() const { return !m_Options.screenshot.empty() || m_Options.benchRender; }
    int Loop(GlContext& context, GlRenderer& renderer);
    // Shows the frame drawn, records its time and keeps the frame rate the game asks for.
    void Present(GlContext& context, FrameHistogram& frameTimes) const;

    Options m_Options;
    std::chrono::steady_clock::time_point m_FrameStart;
};

}  // namespace trilane
