#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/analytics/AnalyticsLog.h"

namespace fs = std::filesystem;

namespace {

fs::path FreshDir(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("trilane-app-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Runs the program from a scratch folder with a scratch home, so that any file written outside
// the data folder shows up in one of them.
int RunTrilane(const fs::path& work, const fs::path& home, const std::string& args) {
    const std::string cmd = "cd '" + work.string() + "' && HOME='" + home.string() + "' XDG_DATA_HOME='" +
                            (home / "xdg").string() + "' SDL_AUDIODRIVER=dummy '" TRILANE_BIN_DIR "/trilane' " + args +
                            " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsEmpty(const fs::path& p) { return fs::is_empty(p); }

// What trilane-save dump reads from the data folder's save; discarded when there is none.
nlohmann::json SaveDump(const fs::path& data) {
    const fs::path out = data / "dump.json";
    const std::string cmd = "'" TRILANE_BIN_DIR "/trilane-save' dump '" + (data / "save.bin").string() + "' >'" +
                            out.string() + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    std::ifstream in(out);
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    fs::remove(out);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? dump : nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace

TEST(HeadlessRun, RunsTheFramesAndWritesOnlyIntoTheDataFolder) {
    const fs::path work = FreshDir("work"), home = FreshDir("home"), data = FreshDir("data");
    EXPECT_EQ(RunTrilane(work, home, "--headless --frames 300 --data-dir '" + data.string() + "'"), 0);
    EXPECT_TRUE(IsEmpty(work));
    EXPECT_TRUE(IsEmpty(home));
    fs::remove_all(work);
    fs::remove_all(home);
    fs::remove_all(data);
}

TEST(HeadlessRun, RejectsAnUnknownOption) {
    const fs::path work = FreshDir("work2"), home = FreshDir("home2");
    EXPECT_NE(RunTrilane(work, home, "--headless --no-such-option"), 0);
    fs::remove_all(work);
    fs::remove_all(home);
}

// Without the bot nothing is pressed: the title stays up with its licence panel.
TEST(HeadlessRun, LeftAloneTheTitleRecordsNoLicenceAndNoStart) {
    const fs::path work = FreshDir("work3"), home = FreshDir("home3"), data = FreshDir("data3");
    ASSERT_EQ(RunTrilane(work, home, "--headless --frames 120 --data-dir '" + data.string() + "'"), 0);
    const nlohmann::json save = SaveDump(data);
    ASSERT_FALSE(save.is_discarded());
    EXPECT_EQ(save["licenceAccepted"], false);
    EXPECT_EQ(save["ftueLevel"], 0);
    EXPECT_TRUE(trilane::test::AnalyticsEventsIn(data, "post_install_action").empty());
    for (const fs::path& p : {work, home, data}) fs::remove_all(p);
}

// The bot taps through the title as a finger would: the first start accepts the licence and
// counts as the install's first action, the loadout's GO as the first run; a second start
// finds the licence accepted and sends nothing new.
TEST(HeadlessRun, TwoAutoplayStartsFromAnEmptyFolderAcceptOnceStartOnceAndPlayBoth) {
    const fs::path work = FreshDir("work4"), home = FreshDir("home4"), data = FreshDir("data4");
    const std::string args = "--headless --autoplay --seed 7 --bot-skill 0 --data-dir '" + data.string() + "'";
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_EQ(RunTrilane(work, home, args), 0);
        const nlohmann::json save = SaveDump(data);
        ASSERT_FALSE(save.is_discarded());
        EXPECT_EQ(save["licenceAccepted"], true);
        EXPECT_EQ(save["ftueLevel"], 2);
        EXPECT_EQ(save["highscores"].size(), static_cast<size_t>(start)) << "the run was not played and credited";
        EXPECT_EQ(trilane::test::AnalyticsEventsIn(data, "post_install_action").size(), 1u);
    }
    for (const fs::path& p : {work, home, data}) fs::remove_all(p);
}
