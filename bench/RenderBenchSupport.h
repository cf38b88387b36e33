#pragma once
// What the drawing benchmarks share: their command line, the hidden offscreen window they draw
// into, and the way they time and report frames.
//
//   bench_... [--frames N] [--size WxH] [--png FILE] [--theme NAME] [--render-scale S]
//
// --render-scale sets RenderSettings::renderScale (0, the default, picks it by the window's size).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlContext.h"

namespace trilane::bench {

using Clock = std::chrono::steady_clock;

inline double Micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

inline double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

struct RenderBenchArgs {
    int frames;
    int width, height;
    std::string png, theme;
    float renderScale = 0;

    static RenderBenchArgs Parse(int argc, char** argv, RenderBenchArgs defaults) {
        RenderBenchArgs a = std::move(defaults);
        for (int i = 1; i + 1 < argc; i += 2) {
            if (!std::strcmp(argv[i], "--frames")) a.frames = std::max(1, std::atoi(argv[i + 1]));
            if (!std::strcmp(argv[i], "--size")) std::sscanf(argv[i + 1], "%dx%d", &a.width, &a.height);
            if (!std::strcmp(argv[i], "--png")) a.png = argv[i + 1];
            if (!std::strcmp(argv[i], "--theme")) a.theme = argv[i + 1];
            if (!std::strcmp(argv[i], "--render-scale")) a.renderScale = static_cast<float>(std::atof(argv[i + 1]));
        }
        return a;
    }
};

// A hidden window at the asked size, offscreen unless SDL_VIDEODRIVER says otherwise, with Screen
// set to what it really got. False, with a line naming the program, when there is no GL here.
inline bool OpenBenchContext(GlContext& context, const RenderBenchArgs& args, const char* program) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GlContext::Options o;
    o.width = args.width;
    o.height = args.height;
    o.hidden = true;
    o.vsync = false;
    if (!context.Create(o)) {
        std::fprintf(stderr, "%s: no GL context (%s)\n", program, SDL_GetError());
        return false;
    }
    int w = 0, h = 0;
    context.DrawableSize(w, h);
    Screen::SetResolution(w, h);
    RenderSettings::renderScale = args.renderScale;
    return true;
}

// The two lines every drawing benchmark prints, in microseconds.
inline void PrintTimes(const std::vector<double>& draw, const std::vector<double>& frame) {
    std::printf("  draw:        median %7.0f us   p99 %7.0f us\n", Quantile(draw, 0.5), Quantile(draw, 0.99));
    std::printf("  whole frame: median %7.0f us   p99 %7.0f us\n", Quantile(frame, 0.5), Quantile(frame, 0.99));
}

}  // namespace trilane::bench
