// A session recorded with --record plays again with --replay to the same report.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {

// A status of -1 stands for a command that could not be started or did not exit by itself, so it
// matches neither the 0 nor the 4 the tests expect.
struct Result {
    int status = -1;
    std::string out;
};

// Reads the command's standard output until the pipe closes, and only then collects the exit
// status, since pclose waits for the child to end. Standard error is not captured here.
Result Shell(const std::string& cmd) {
    Result r;
    if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
        const int status = ::pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

class Replay : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders; clearing it first drops leftovers of an earlier process with the same id.
        m_Dir = fs::temp_directory_path() / ("trilane-replay-" + std::to_string(::getpid()));
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    // The report of a headless session in a new data folder.
    Result Session(const std::string& args) {
        // The counter goes up before use (data1, data2, ...), so a replay never starts from the
        // progress its recording saved.
        const fs::path data = m_Dir / ("data" + std::to_string(++m_Sessions));
        fs::create_directories(data);
        // Each session overwrites the same stderr file, so Errors() tells of the latest session
        // only and has to be read before the next one starts.
        return Shell("SDL_AUDIODRIVER=dummy '" TRILANE_BIN_DIR "/trilane' --headless --report - --data-dir '" +
                     data.string() + "' " + args + " 2>'" + (m_Dir / "stderr").string() + "'");
    }
    std::string Errors() const {
        std::ifstream in(m_Dir / "stderr");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // These measurements vary with the machine and its load, so they are dropped before two
    // reports are compared; every other key has to match.
    static nlohmann::json WithoutTiming(const std::string& text) {
        nlohmann::json report = nlohmann::json::parse(text, nullptr, false);
        for (const char* timing : {"frameMicros", "allocsPerFrame", "runFrameCpuMicros", "runAllocsPerFrame",
                                   "runMinuteCpuMicros", "saveMainThreadMicros", "startupMillis"})
            report.erase(timing);
        return report;
    }
    fs::path m_Dir;
    int m_Sessions = 0;
};

// Bot sessions of several seeds and skills, each recorded and replayed: the replay's runs,
// frames and saved progress are the recording's.
TEST_F(Replay, RecordedBotSessionsReplayToTheSameReport) {
    const struct {
        int seed;
        float skill;
        int runs;
    } sessions[] = {{1, 0.5f, 1}, {2, 0.6f, 2}, {3, 0.7f, 1}, {4, 0.8f, 1}, {5, 0.5f, 2}};
    for (const auto& s : sessions) {
        const std::string file = (m_Dir / ("s" + std::to_string(s.seed) + ".tape")).string();
        const Result recorded =
            Session("--autoplay --frames 8000 --seed " + std::to_string(s.seed) + " --bot-skill " +
                    std::to_string(s.skill) + " --runs " + std::to_string(s.runs) + " --record '" + file + "'");
        ASSERT_EQ(recorded.status, 0) << Errors();
        ASSERT_TRUE(fs::exists(file));
        // Only the tape is passed: seed, skill and run count are not repeated on the command line.
        const Result replayed = Session("--replay '" + file + "'");
        ASSERT_EQ(replayed.status, 0) << Errors();
        const nlohmann::json a = WithoutTiming(recorded.out), b = WithoutTiming(replayed.out);
        ASSERT_FALSE(a.is_discarded());
        // Two reports without runs would compare equal and prove nothing.
        ASSERT_FALSE(a["runs"].empty()) << "seed " << s.seed;
        EXPECT_EQ(a, b) << "seed " << s.seed;
    }
}

TEST_F(Replay, ADamagedOrMissingReplayIsNamedAndPlaysNothing) {
    const std::string file = (m_Dir / "s.tape").string();
    ASSERT_EQ(Session("--autoplay --frames 300 --seed 3 --record '" + file + "'").status, 0) << Errors();
    {
        // Opening for both reading and writing keeps the file's contents, so one byte at offset 30
        // is replaced and the rest stays. The block's end closes the file, which flushes the
        // change before the replay reads it.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(30);
        f.put('\x7f');
    }
    const struct {
        std::string path;
        const char* says;
    } cases[] = {{file, "damaged"}, {(m_Dir / "none.tape").string(), "cannot open"}};
    for (const auto& c : cases) {
        const Result r = Session("--replay '" + c.path + "'");
        EXPECT_EQ(r.status, 4) << c.path;
        EXPECT_TRUE(r.out.empty()) << "no report: nothing was played";
        EXPECT_NE(Errors().find(c.says), std::string::npos) << Errors();
    }
}

}  // namespace
