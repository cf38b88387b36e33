/*
 * Turns the command line into Options with CLI11. AddOptions ties each option to its field and
 * gives the restricted ones a validator, which judges the raw text through ParseWhole, ParseReal
 * or ParseSize before CLI11 converts it. Window size and consent answer do not fit a single field
 * as typed, so they land in local strings that ParseCommandLine translates after a successful
 * parse.
 */
#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/Options.h"

namespace trilane {
namespace {

constexpr int k_MaxWindowSide = 16384;

// Where a number's digits begin: a leading '+' is allowed, as people type it.
const char* DigitsStart(const std::string& text) {
    const char* first = text.data();
    // from_chars takes no plus sign, so "+5" is read from the 5. "+-5" keeps its plus and is
    // therefore refused, as is a lone "+".
    return text.size() > 1 && first[0] == '+' && first[1] != '-' ? first + 1 : first;
}

// Decimal digits with an optional sign and nothing else around them.
std::optional<long long> ParseWhole(const std::string& text) {
    const char* last = text.data() + text.size();
    long long value = 0;
    const auto [end, error] = std::from_chars(DigitsStart(text), last, value);
    // The end must be the end of the text: "12px" stops at the p and is refused. A number too
    // large for long long comes back as an error.
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

// A decimal number (exponent allowed); NaN and the infinities are no numbers of anything here.
// strtod, as the browser build's library has no from_chars for doubles; what it takes beyond
// plain decimals (leading blanks, a second sign, hexadecimal) is turned away first.
std::optional<double> ParseReal(const std::string& text) {
    const char* first = DigitsStart(text);
    const char* last = text.data() + text.size();
    // Reading the first character is fine even for empty text, since a string's data ends in a
    // null character. For "-.5" this points at the dot, which passes; for "-" it points at that
    // null, which does not.
    const char* digits = first + (*first == '-' ? 1 : 0);
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.') ||
        text.find_first_of("xX") != std::string::npos)
        return std::nullopt;
    // strtod sets errno on a range error but never clears it, so an older ERANGE would otherwise
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(first, &end);
    // Catches what the first filter lets through: a lone "." consumes nothing, "1e" stops before
    // the e, and "1e999" is out of range.
    if (end != last || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "--name: wants <what>; got <text>" when the option's text is not what it wants.
CLI::Validator Wants(const std::string& what, std::function<bool(const std::string&)> accepts) {
    // CLI11 takes an empty string as accepted and any other as the error message. The lambda holds
    // copies because it runs long after this function has returned.
    return CLI::Validator(
        [what, accepts](std::string& text) {
            return accepts(text) ? std::string() : "wants " + what + "; got " + text;
        },
        what);
}

// Both bounds are included. The flag admits -1 beside the range: with 1 as the lower bound, -1
// passes while 0 and -2 do not.
CLI::Validator WholeIn(long long lo, long long hi, const std::string& what, bool minusOneForNoLimit = false) {
    return Wants(what, [=](const std::string& text) {
        const auto value = ParseWhole(text);
        return value && ((*value >= lo && *value <= hi) || (minusOneForNoLimit && *value == -1));
    });
}

CLI::Validator RealIn(double lo, double hi, const std::string& what) {
    return Wants(what, [=](const std::string& text) {
        const auto value = ParseReal(text);
        return value && *value >= lo && *value <= hi;
    });
}

// "WxH" with both sides whole numbers of pixels that a window can have.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first small x: "540x960" gives 540 and 960, while "5x6x7" leaves "6x7", which
    // is no whole number. A capital X is not found.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const auto w = ParseWhole(text.substr(0, x)), h = ParseWhole(text.substr(x + 1));
    // Checked while still long long, so the casts below cannot overflow. On failure width and
    // height stay untouched.
    if (!w || !h || *w < 1 || *h < 1 || *w > k_MaxWindowSide || *h > k_MaxWindowSide) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

// The app keeps references to the options and both strings, so they must live until parsing is
// done.
void AddOptions(CLI::App& app, Options& o, std::string& size, std::string& botConsent) {
    const std::string max = std::to_string(INT_MAX);
    app.add_flag("--headless", o.headless, "Run without a window or sound device, at a fixed step");
    app.add_option("--frames", o.frames,
                   "Frames to run, then quit (-1: headless no limit, screenshot 60, benchmark 600)")
        ->check(WholeIn(1, INT_MAX, "a whole number of frames, at least 1 (up to " + max + "), or -1 for the default",
                        true));
    app.add_option("--dt", o.dt, "Fixed step of a headless frame, in seconds")
        ->check(RealIn(0.001, 1.0, "seconds from 0.001 to 1"));
    app.add_option("--data-dir", o.dataDir, "Folder for every file the game writes");
    app.add_option("--assets", o.assetsDir, "Streaming-assets folder (content packages)");
    // Typing -1 is the same as giving no seed, as that is the field's default.
    app.add_option("--seed", o.seed, "Track seed")
        ->check(WholeIn(INT_MIN, INT_MAX, "a whole number from " + std::to_string(INT_MIN) + " to " + max));
    // Must be added before the options below that need it, because needs looks the name up at
    // once.
    app.add_flag("--autoplay", o.autoplay, "Let the bot play");
    app.add_option("--runs", o.runs, "Runs the bot plays through the menus")
        ->check(WholeIn(1, INT_MAX, "a whole number of runs, at least 1 (up to " + max + ")"));
    app.add_flag("--to-loadout", o.toLoadout, "With --autoplay: only go through the title to a ready loadout")
        ->needs("--autoplay");
    app.add_flag(
           "--bot-shop", o.botShop,
           "With --autoplay: before each run, buy the cheapest character and power-up it can afford and pick them")
        ->needs("--autoplay");
    app.add_option("--bot-skill", o.botSkill, "Chance that the bot reacts to an obstacle")
        ->check(RealIn(0.0, 1.0, "a chance from 0 to 1"));
    app.add_flag("--bot-ads", o.botAds, "Let the bot take rewarded ad offers (second chance, extra mission)");
    // Kept as text because the field is a bool; ParseCommandLine compares it afterwards.
    app.add_option("--bot-consent", botConsent, "The bot's answer to the consent form: accept or decline")
        ->check(Wants("accept or decline", [](const std::string& t) { return t == "accept" || t == "decline"; }));
    app.add_option("--consent", o.consent, "Whether consent to ads is required here: required or not-required")
        ->check(Wants("required or not-required",
                      [](const std::string& t) { return t == "required" || t == "not-required"; }));
    app.add_option("--report", o.report, "Write a JSON report to FILE, or - for standard output");
    app.add_option("--screenshot", o.screenshot, "Render, save the last frame to FILE.png and exit");
    // Added before --replay, whose excludes looks this name up.
    app.add_option("--record", o.record, "Write a replay of the session (every touch, tap and key) to FILE at exit");
    app.add_option("--replay", o.replay,
                   "Play the session in FILE again instead of live input (its seed, step and screen size), then quit")
        ->excludes("--record");
    app.add_flag("--bench-render", o.benchRender,
                 "Run --frames N at the fixed step in a hidden window and report the drawing time "
                 "against its floor (a clear and one full-screen textured quad)");
    // Compared as text, so "+4" and "04" are refused, and the negative default cannot be typed.
    app.add_option("--msaa", o.msaa,
                   "Samples per pixel for smooth edges where the driver offers them (0: none; default 4, none in a "
                   "live window drawn in software)")
        ->check(
            Wants("0, 2, 4 or 8", [](const std::string& t) { return t == "0" || t == "2" || t == "4" || t == "8"; }));
    // The automatic choice, 0, lies outside the range and is had only by leaving the option out.
    app.add_option("--render-scale", o.renderScale,
                   "Share of the window's resolution the world is drawn at, 0.25 to 1, and stretched to it; the "
                   "interface stays sharp (default: automatic for the window's size)")
        ->check(RealIn(0.25, 1.0, "a share from 0.25 to 1"));
    const std::string side = std::to_string(k_MaxWindowSide);
    app.add_option("--size", size, "Window size WxH")
        ->check(Wants("WxH, each side from 1 to " + side + " pixels, for example 1080x1920", [](const std::string& t) {
            // Throwaway values: the validator only answers yes or no, and the sides are stored
            // after the parse.
            int w = 0, h = 0;
            return ParseSize(t, w, h);
        }));
}

}  // namespace

// Every fault ends in the one exit status; an empty result means the game goes on.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App app{"Trilane, a three-lane endless runner"};
    std::string size, botConsent;
    AddOptions(app, o, size, botConsent);
    try {
        // Throws for --help as well as for faults, so both leave through the handler.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 names the fault (or prints the help); its many codes for faults become one.
        return app.exit(e) == 0 ? 0 : k_BadCommandLine;
    }
    // The result can be ignored, since the validator has already passed this text through the same
    // function. Without --size the default sides stay.
    if (!size.empty()) ParseSize(size, o.width, o.height);
    // Without the option the string is empty, and the bot declines.
    o.botAccepts = botConsent == "accept";
    return std::nullopt;
}

}  // namespace trilane
