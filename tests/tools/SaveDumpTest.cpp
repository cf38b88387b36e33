// trilane-save dump, run as the built program on the hand-written save files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/progress/SaveFixture.h"

namespace trilane::test {
namespace {

// Runs the built program through the shell with a private directory for each test. The program's
// output is caught in files there, so tests see just what a user would: an exit status, standard
// output and standard error.
class SaveDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time apart. Process ids get
        // reused, so a directory left by an earlier run is cleared before use.
        dir =
            std::filesystem::temp_directory_path() / ("trilane-dump-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    struct Output {
        // The program's exit code, or -1 if it did not exit normally, for instance when a signal
        // ended it.
        int status;
        std::string out, err;
    };
    Output Dump(const std::filesystem::path& file) {
        // The quotes keep paths with spaces in one piece for the shell.
        const std::string command = std::string(TRILANE_BIN_DIR) + "/trilane-save dump '" + file.string() + "' >'" +
                                    (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        const int raw = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so it has to be unpacked. Both
        // files are read here, before they are removed.
        Output o{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, FileText(dir / "out"), FileText(dir / "err")};
        // Removing the captured output leaves only what the test or the program put there, which
        // the check for extra files relies on.
        std::filesystem::remove(dir / "out");
        std::filesystem::remove(dir / "err");
        return o;
    }
    // Each call overwrites the same save.bin, so one test can dump several fixtures in turn.
    Output DumpFixture(const std::string& name) {
        WriteFileBytes(dir / "save.bin", HexFixture(name));
        return Dump(dir / "save.bin");
    }

    std::filesystem::path dir;
};

TEST_F(SaveDumpTest, FullFilePrintsEveryFieldUnderItsKey) {
    const Output o = DumpFixture("v10_full.hex");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // ordered_json compares objects as sequences, so a key in another position makes the
    // comparison fail; plain json would ignore the order.
    const auto j = nlohmann::ordered_json::parse(o.out);
    const auto expected = nlohmann::ordered_json::parse(R"({
        "version": 10, "coins": 1234, "premium": 56, "consumables": {"1": 3, "4": 1},
        "characters": ["White Cat", "Rubbish Raccoon"], "usedCharacter": 1,
        "characterAccessories": ["White Cat:Party Hat"], "themes": ["Day", "NightTime"], "usedTheme": 1,
        "highscores": [{"name": "Zo\u00eb", "score": 900}, {"name": "Bo", "score": 450}],
        "missions": [{"type": 0, "progress": 345.5, "max": 500.0, "reward": 1},
                     {"type": 1, "progress": 100.0, "max": 2000.0, "reward": 2}],
        "previousName": "Zo\u00eb", "licenceAccepted": true, "masterVolume": -10.0, "musicVolume": -20.0,
        "masterSFXVolume": 0.0, "ftueLevel": 2, "rank": 3})");
    EXPECT_EQ(j, expected);                                                     // keys in this order too
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // nothing written
}

TEST_F(SaveDumpTest, OlderAndOddFilesShowWhatAFreshPlayerDataWouldHold) {
    auto v7 = nlohmann::json::parse(DumpFixture("v7.hex").out);
    EXPECT_EQ(v7["version"], 7);
    EXPECT_EQ(v7["previousName"], "Al");
    EXPECT_EQ(v7["licenceAccepted"], false);
    EXPECT_EQ(v7["ftueLevel"], 0);
    // The oldest files here have no volume to show, so the dump prints the lowest float as the
    // value.
    EXPECT_FLOAT_EQ(v7["masterVolume"].get<float>(), std::numeric_limits<float>::lowest());
    EXPECT_EQ(v7["missions"].size(), 1u);  // not topped up

    auto trailing = nlohmann::json::parse(DumpFixture("v10_trailing.hex").out);
    EXPECT_EQ(trailing["rank"], 4);
    EXPECT_EQ(trailing["characters"].size(), 0u);

    auto name = nlohmann::json::parse(DumpFixture("long_name.hex").out);
    EXPECT_EQ(name["previousName"].get<std::string>().size(), 200u);

    const Output unknown = DumpFixture("unknown_mission.hex");
    // An unknown mission type is not fatal: the entry is left out, a warning goes to standard
    // error and the status stays 0.
    EXPECT_EQ(unknown.status, 0);
    auto missions = nlohmann::json::parse(unknown.out)["missions"];
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_EQ(missions[0]["type"], 3);
    EXPECT_NE(unknown.err.find("unknown type 9"), std::string::npos);

    const Output odd = DumpFixture("out_of_range.hex");
    ASSERT_EQ(odd.status, 0) << odd.err;
    const auto inRange = nlohmann::json::parse(odd.out);
    EXPECT_EQ(inRange["coins"], 0);
    EXPECT_EQ(inRange["consumables"], nlohmann::json::object());
    EXPECT_EQ(inRange["usedCharacter"], 0);
    // The largest 32-bit value is a legal rank and must come through unchanged, without a warning.
    EXPECT_EQ(inRange["rank"], 2147483647);
    // The full text is compared, so the three warnings must come in this order with nothing else
    // between them. Each names the bad value and what becomes of it: with 1 character the only
    // valid index is 0, so 7 is read as 0.
    EXPECT_EQ(odd.err, "trilane-save: " + (dir / "save.bin").string() + ": coins -20 is below 0; it is read as 0\n" +
                           "trilane-save: " + (dir / "save.bin").string() +
                           ": usedCharacter 7 is not an index into the 1 characters; it is read as 0\n" +
                           "trilane-save: " + (dir / "save.bin").string() +
                           ": power-up type 1 with count -3 is dropped\n");

    const Output old = DumpFixture("v5.hex");
    EXPECT_EQ(old.status, 0);
    // A discarded version gives just these two keys and still counts as success.
    EXPECT_EQ(nlohmann::json::parse(old.out), nlohmann::json::parse(R"({"version": 5, "discarded": true})"));
}

TEST_F(SaveDumpTest, DamagedFilesPrintOneErrorLineAndExit1) {
    const std::pair<const char*, const char*> cases[] = {
        {"truncated.hex", "record 6 (character names) at byte 42"},
        {"huge_count.hex", "record 5 (character count) at byte 12"},
        {"negative_count.hex", "record 10 (theme count) at byte 24"},
        {"bad_utf8.hex", "record 9 (accessory names) at byte 24"},
    };
    for (const auto& [fixture, where] : cases) {
        SCOPED_TRACE(fixture);
        const Output o = DumpFixture(fixture);
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find(where), std::string::npos) << o.err;
        // Exactly one newline means one message, with no follow-up errors from reading on after
        // the damage.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1);
        // A dump must only read: the save keeps its bytes and no .damaged copy appears beside it.
        EXPECT_EQ(FileBytes(dir / "save.bin"), HexFixture(fixture));
        EXPECT_FALSE(std::filesystem::exists(dir / "save.bin.damaged"));
    }
}

TEST_F(SaveDumpTest, MissingFileExits2WithAMessage) {
    const Output o = Dump(dir / "nothing.bin");
    // Status 2 tells a missing file from a damaged one, which gives 1.
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("nothing.bin: no such file"), std::string::npos);
}

}  // namespace
}  // namespace trilane::test
