#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/Options.h"

int main(int argc, char** argv) {
    trilane::Options o;
    CLI::App app{"Trilane, a three-lane endless runner"};
    app.add_flag("--headless", o.headless, "Run without a window or sound device, at a fixed step");
    app.add_option("--frames", o.frames, "Number of frames to run, then quit");
    app.add_option("--dt", o.dt, "Fixed step of a headless frame, in seconds")->check(CLI::Range(0.001f, 1.0f));
    app.add_option("--data-dir", o.dataDir, "Folder for every file the game writes");
    app.add_option("--assets", o.assetsDir, "Streaming-assets folder (content packages)");
    app.add_option("--seed", o.seed, "Track seed");
    app.add_flag("--autoplay", o.autoplay, "Let the bot play");
    app.add_option("--runs", o.runs, "Runs the bot plays through the menus (0: only through the title)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--bot-skill", o.botSkill, "Chance that the bot reacts to an obstacle")
        ->check(CLI::Range(0.0f, 1.0f));
    app.add_option("--report", o.report, "Write a JSON report to FILE, or - for standard output");
    app.add_option("--screenshot", o.screenshot, "Render, save the last frame to FILE.png and exit");
    app.add_flag("--bench-render", o.benchRender,
                 "Run --frames N at the fixed step in a hidden window and report the drawing time");
    std::string size;
    app.add_option("--size", size, "Window size WxH");
    CLI11_PARSE(app, argc, argv);
    if (!size.empty() &&
        (std::sscanf(size.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 1 || o.height < 1)) {
        std::fprintf(stderr, "--size wants WxH, for example 1080x1920\n");
        return 2;
    }
    const bool window = !o.headless || !o.screenshot.empty() || o.benchRender;
    return window ? trilane::RunWindowed(o) : trilane::RunHeadless(o);
}
