#pragma once
#include <optional>
#include <string>

namespace trilane {

// The program's command line (see README).
struct Options {
    bool headless = false;
    int frames = -1;          // at least 1; -1: until the game quits (screenshot: 60, render benchmark: 600)
    float dt = 1.0f / 30.0f;  // fixed step of headless, screenshot and benchmark frames, seconds
    std::string dataDir;
    std::string assetsDir;
    int seed = -1;
    bool autoplay = false;
    int runs = 1;
    bool toLoadout = false;  // with autoplay: only go through the title to a ready loadout
    float botSkill = 0.95f;
    bool botAds = false;       // the bot takes rewarded offers (continue, extra mission)
    bool botAccepts = false;   // the bot's answer to the consent form (--bot-consent accept|decline)
    std::string consent;       // "required", "not-required", or "" for the build's configuration
    bool botShop = false;      // with autoplay: shop between runs (see AutoplayBot::TickMenus)
    std::string report;        // file, "-" for stdout, "" for none
    std::string screenshot;    // PNG path
    std::string record;        // replay file to write when the program ends; "" for none
    std::string replay;        // replay file to play instead of live input; "" for none
    bool benchRender = false;  // time the drawing apart from the frame loop, print median and p99
    int width = 540, height = 960;
    // Samples per pixel asked of the window for smooth edges; 0 for none. Negative: the default,
    // k_DefaultMsaa, except in a live window on a software rasteriser (see WindowedBackend).
    int msaa = -1;
    // The world's share of the window's resolution, 0.25..1 (the interface stays sharp); 0: the
    // automatic choice for the window's size.
    float renderScale = 0;
};

// Exit status of a command line the program cannot run; the fault is named on stderr first.
inline constexpr int k_BadCommandLine = 2;
// Fills the options from the command line. An exit status when the program stops here (0 after
// --help, k_BadCommandLine after naming the fault); nothing when the game is to run. Numbers are
// decimal and finite, each within its option's range.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

// Exit status of a replay that cannot be played (another build or format, damaged, unreadable).
inline constexpr int k_BadReplayStatus = 4;

// Exit status of a headless run that could not read or save the player's progress.
inline constexpr int k_ProgressNotSavedStatus = 3;

// 0 when the run went through; 1 when the report could not be written or the bot was asked to
// play and no run could start; k_ProgressNotSavedStatus
// (with one line on stderr saying why) when the progress could not be kept.
int RunHeadless(const Options& options);
// The window: interactive, or a screenshot / render benchmark when the options ask for one.
int RunWindowed(const Options& options);
// The browser build's only way: a canvas filling the page, frames driven by the browser. Returns
// at once, leaving the frames running (0), or 1 when the page cannot draw.
int RunInBrowser(const Options& options);

// Shared by every backend, so the program behaves the same with or without a window.
void ConfigureGame(const Options& options);
// Closing the window, Application::Quit and the end of --frames all end here.
void ShutdownGame();

}  // namespace trilane
