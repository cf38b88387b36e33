// The program itself: a headless run on an empty data folder starts the game and saves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/progress/SaveFixture.h"
#include "game/progress/SaveFormat.h"

namespace trilane::test {
namespace {

TEST(StartupTest, HeadlessRunOnAnEmptyFolderCreatesAVersion10SaveWithTwoMissions) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() / ("trilane-startup-" + std::to_string(::getpid()));
    // The program is given a path that does not exist yet. Its log lies beside the folder, not in
    // it, because the shell opens the log before the program starts.
    std::filesystem::remove_all(dir);
    // The bot passes the title into the game scene and quits there.
    const std::string command = std::string(TRILANE_BIN_DIR) +
                                "/trilane --headless --autoplay --to-loadout --frames 60 --data-dir " + dir.string() +
                                " 2>" + (dir.string() + ".log");
    ASSERT_EQ(std::system(command.c_str()), 0) << FileText(dir.string() + ".log");

    auto saved = SaveFormat::Parse(FileBytes(dir / "save.bin"));
    ASSERT_TRUE(saved.ok) << saved.error.Describe();
    EXPECT_EQ(saved.contents.version, 10);
    EXPECT_EQ(saved.contents.missions.size(), 2u);
    EXPECT_EQ(saved.contents.characters, (std::vector<std::string>{"White Cat"}));
    EXPECT_EQ(saved.contents.themes, (std::vector<std::string>{"Day"}));
    EXPECT_EQ(saved.contents.coins, 0);
    EXPECT_EQ(saved.contents.previousName, "Pelmory");

    const std::string events = FileText(dir / "analytics_engine.jsonl");
    ASSERT_FALSE(events.empty());
    // Takes the last line: the search starts before the closing newline, so "a\nb\n" gives "b\n".
    // With a single line rfind returns npos, and adding 1 wraps to 0, the whole text.
    const auto event = nlohmann::json::parse(events.substr(events.rfind('\n', events.size() - 2) + 1));
    EXPECT_EQ(event["event"], "user_end_session");
    EXPECT_EQ(event["fields"]["force_exit"], false);

    // Reached only if no ASSERT above failed, so a failed run leaves its files behind to look at.
    std::filesystem::remove_all(dir);
    std::filesystem::remove(dir.string() + ".log");
}

}  // namespace
}  // namespace trilane::test
