/*
 * Starts the built game as a separate process and judges it from outside, by its exit code, its
 * standard error, and the save and analytics it leaves in the data folder. The fixture gives each
 * test its own scratch working, home and data folders; the first two catch stray writes, while the
 * data folder carries state from one start to the next within a test. Runs go through the shell
 * under a time limit, and the save is read back by the separate dump program rather than by game
 * code linked in here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/analytics/AnalyticsLog.h"

namespace fs = std::filesystem;

namespace {

// The process id keeps test programs running side by side apart, and the name separates folders
// within one process. Leftovers under the same name are deleted first, so the folder always starts
// empty.
fs::path FreshDir(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("trilane-app-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// A file that cannot be opened gives an empty string, not an error.
std::string Text(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The code is -1 when the shell did not exit normally, which matches no exit code a test expects.
struct Outcome {
    int code;
    std::string errors;  // standard error
};

// Runs the program from a scratch folder with a scratch home, so that any file written outside
// the data folder shows up in one of them. A program still running after a minute is stopped
// (exit 124), so a run that never ends fails rather than hangs.
Outcome RunTrilane(const fs::path& work, const fs::path& home, const std::string& args) {
    // The error file sits beside the work folder, not in it; inside, it would make the check that
    // the work folder stays empty fail.
    const fs::path errors = work.string() + ".stderr";
    // Paths are in single quotes, so they must not contain one themselves. The arguments go in
    // unquoted for the shell to split into words, so a caller quotes any path it passes.
    const std::string cmd = "cd '" + work.string() + "' && HOME='" + home.string() + "' XDG_DATA_HOME='" +
                            (home / "xdg").string() +
                            "' SDL_AUDIODRIVER=dummy timeout 60 '" TRILANE_BIN_DIR "/trilane' " + args +
                            " >/dev/null 2>'" + errors.string() + "'";
    // This is a wait status, not an exit code: it has to be unpacked first. A program that exits
    // with 2 comes through timeout and the shell as 2.
    const int status = std::system(cmd.c_str());
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Text(errors)};
    fs::remove(errors);
    return outcome;
}

bool IsEmpty(const fs::path& p) { return fs::is_empty(p); }

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one character after the last match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// What trilane-save dump reads from the data folder's save; discarded when there is none.
nlohmann::json SaveDump(const fs::path& data) {
    const fs::path out = data / "dump.json";
    const std::string cmd = "'" TRILANE_BIN_DIR "/trilane-save' dump '" + (data / "save.bin").string() + "' >'" +
                            out.string() + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    std::ifstream in(out);
    // With exceptions switched off, empty or broken output yields a discarded value instead of
    // throwing.
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    // The dump lies in the data folder only while it is read, so the next start does not find it
    // there.
    fs::remove(out);
    // Output that parses is still rejected if the dump program failed, so callers need only check
    // is_discarded.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? dump : nlohmann::json(nlohmann::json::value_t::discarded);
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        work = FreshDir(name + "-work");
        home = FreshDir(name + "-home");
        data = FreshDir(name + "-data");
    }
    void TearDown() override {
        for (const fs::path& p : {work, home, data}) fs::remove_all(p);
    }
    // The data folder is not cleared between calls, so a second Run in the same test continues
    // from the first one's save.
    Outcome Run(const std::string& args) {
        return RunTrilane(work, home, args + " --data-dir '" + data.string() + "'");
    }

    fs::path work, home, data;
};

TEST_F(HeadlessRun, RunsTheFramesAndWritesOnlyIntoTheDataFolder) {
    EXPECT_EQ(Run("--headless --frames 300").code, 0);
    EXPECT_TRUE(IsEmpty(work));
    EXPECT_TRUE(IsEmpty(home));
}

TEST_F(HeadlessRun, ABadCommandLineIsNamedAndExitsTwoBeforeTheGameStarts) {
    struct Case {
        const char* args;
        // Text that must occur somewhere in standard error; several entries hold only the start of
        // the full message.
        const char* message;
    } cases[] = {
        {"--no-such-option", "--no-such-option"},
        {"--dt nan", "--dt: wants seconds from 0.001 to 1; got nan"},
        {"--dt inf", "--dt: wants seconds from 0.001 to 1; got inf"},
        {"--dt 0", "--dt: wants seconds from 0.001 to 1; got 0"},
        {"--dt 1,5", "--dt: wants seconds from 0.001 to 1; got 1,5"},
        {"--dt 0x1p-5", "--dt: wants seconds from 0.001 to 1; got 0x1p-5"},
        {"--bot-skill +-0.5", "--bot-skill: wants a chance from 0 to 1; got +-0.5"},
        {"--bot-skill nan", "--bot-skill: wants a chance from 0 to 1; got nan"},
        {"--bot-skill -inf", "--bot-skill: wants a chance from 0 to 1; got -inf"},
        {"--bot-skill 1.01", "--bot-skill: wants a chance from 0 to 1; got 1.01"},
        {"--frames -5",
         "--frames: wants a whole number of frames, at least 1 (up to 2147483647), or -1 for the default; "
         "got -5"},
        {"--frames 0", "--frames: wants a whole number of frames, at least 1"},
        {"--frames 1e3", "--frames: wants a whole number of frames, at least 1"},
        {"--runs 0", "--runs: wants a whole number of runs, at least 1 (up to 2147483647); got 0"},
        {"--runs 99999999999", "--runs: wants a whole number of runs, at least 1 (up to 2147483647); got 99999999999"},
        {"--seed 4294967296", "--seed: wants a whole number from -2147483648 to 2147483647; got 4294967296"},
        {"--seed seven", "--seed: wants a whole number from -2147483648 to 2147483647; got seven"},
        {"--size 0x960", "--size: wants WxH, each side from 1 to 16384 pixels, for example 1080x1920; got 0x960"},
        {"--size 540x960x2", "--size: wants WxH, each side from 1 to 16384 pixels, for example 1080x1920; got"},
        {"--msaa 3", "--msaa: wants 0, 2, 4 or 8; got 3"},
        {"--render-scale 0.1", "--render-scale: wants a share from 0.25 to 1; got 0.1"},
        {"--render-scale 2", "--render-scale: wants a share from 0.25 to 1; got 2"},
    };
    for (const Case& c : cases) {
        // --frames -1 makes a command line that slipped through run until the time-out.
        const std::string args = std::string("--headless --autoplay --runs 1000 --frames -1 ") + c.args;
        // Each bad option comes after a valid set, so the --frames and --runs cases repeat an
        // option already given.
        const Outcome r = Run(args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.errors;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.args << "\n" << r.errors;
        // An exit code of 2 alone would not show when the program stopped; the absence of this
        // word shows it had not begun reporting loads.
        EXPECT_EQ(r.errors.find("Loaded"), std::string::npos) << c.args << "\n" << r.errors;
    }
}

// Two starts are needed to cover both ends of the --dt, --bot-skill and --seed ranges. The small
// frame counts end them long before 2147483647 runs could be played.
TEST_F(HeadlessRun, TheEdgesOfEveryRangeAreAccepted) {
    const Outcome r = Run("--headless --frames 1 --dt 1 --bot-skill 0 --seed -2147483648 --runs 2147483647");
    EXPECT_EQ(r.code, 0) << r.errors;
    EXPECT_EQ(Run("--headless --frames 2 --dt 0.001 --bot-skill +1 --seed 2147483647").code, 0);
}

TEST_F(HeadlessRun, TheBotThatCannotPlayForWantOfContentSaysSoAndFails) {
    const fs::path shipped = fs::path(TRILANE_STREAMING_ASSETS) / "AssetBundles";
    struct Case {
        const char* name;
        const char* damaged;  // file under AssetBundles/Linux overwritten with junk; nullptr: no content at all
    } cases[] = {
        {"empty", nullptr},
        {"theme", "themes/day.pack"},
        {"character", "characters/whitecat.pack"},
        {"manifest", "manifest.json"},
    };
    for (const Case& c : cases) {
        // The name builds on the data folder's, so it is unique to this process and test. TearDown
        // does not know this folder, so the loop deletes it itself.
        const fs::path assets = data.parent_path() / (data.filename().string() + "-assets-" + c.name);
        fs::remove_all(assets);
        fs::create_directories(assets);
        if (c.damaged) {
            fs::copy(shipped, assets / "AssetBundles", fs::copy_options::recursive);
            // The temporary stream closes at the end of this statement, so the junk is on disk
            // before the program starts.
            std::ofstream(assets / "AssetBundles/Linux" / c.damaged, std::ios::trunc) << "not a package";
        }
        // No frame count ends this run: the program has to give up by itself, or the time limit
        // turns the expected 1 into 124.
        const Outcome r =
            Run("--headless --autoplay --runs 3 --frames -1 --report - --assets '" + assets.string() + "'");
        EXPECT_EQ(r.code, 1) << c.name << "\n" << r.errors;
        // Three runs are requested, yet the message must appear once, not once per run.
        EXPECT_EQ(Count(r.errors, "Autoplay: no run can be played with this content (see the errors above)"), 1)
            << c.name << "\n"
            << r.errors;
        fs::remove_all(assets);
    }
}

// Without the bot nothing is pressed: the title stays up with its licence panel.
TEST_F(HeadlessRun, LeftAloneTheTitleRecordsNoLicenceAndNoStart) {
    ASSERT_EQ(Run("--headless --frames 120").code, 0);
    const nlohmann::json save = SaveDump(data);
    ASSERT_FALSE(save.is_discarded());
    EXPECT_EQ(save["licenceAccepted"], false);
    EXPECT_EQ(save["ftueLevel"], 0);
    EXPECT_TRUE(trilane::test::AnalyticsEventsIn(data, "post_install_action").empty());
}

// The bot taps through the title as a finger would: the first start accepts the licence and
// counts as the install's first action, the loadout's GO as the first run; a second start
// finds the licence accepted and sends nothing new.
TEST_F(HeadlessRun, TwoAutoplayStartsFromAnEmptyFolderAcceptOnceStartOnceAndPlayBoth) {
    const std::string args = "--headless --autoplay --seed 7 --bot-skill 0";
    // Both starts share one data folder: the high scores grow from 1 to 2, while the licence, the
    // level and the single install event must stay as the first start left them.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        const Outcome r = Run(args);
        ASSERT_EQ(r.code, 0) << r.errors;
        const nlohmann::json save = SaveDump(data);
        ASSERT_FALSE(save.is_discarded());
        EXPECT_EQ(save["licenceAccepted"], true);
        EXPECT_EQ(save["ftueLevel"], 2);
        EXPECT_EQ(save["highscores"].size(), static_cast<size_t>(start)) << "the run was not played and credited";
        EXPECT_EQ(trilane::test::AnalyticsEventsIn(data, "post_install_action").size(), 1u);
    }
}

}  // namespace
