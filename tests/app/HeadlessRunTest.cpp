#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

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
