/*
 * Drives the analytics component against two services: the local one, which writes each event as a
 * JSON line to a file in the data directory, and a stub whose dependency check fails. The fixture
 * clears the installed service and creates the component before each test. The tests then step a
 * frame or call operations directly, and compare the names that arrived, in order. The start event
 * belongs to the first frame, so a test that steps none does not expect it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/GameTestSupport.h"
#include "game/services/AnalyticsManager.h"

namespace trilane::test {
namespace {

class AnalyticsManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Done before the component exists, so with no service set its events go to the local file
        // that Events reads.
        AppAnalytics::Set(nullptr);
        manager = GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    }
    void TearDown() override {
        AppAnalytics::Set(nullptr);
        GameTest::TearDown();
    }
    // The app events written so far, by name.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        std::ifstream in(dataDir / LocalAppAnalytics::k_FileName);
        for (std::string line; std::getline(in, line);) {
            // One JSON object per line; parse throws on a malformed line, which fails the test.
            const auto event = nlohmann::json::parse(line);
            // The key has to be present with a null value, because operator[] on a const object
            // does not add a missing one.
            EXPECT_TRUE(event["fields"].is_null());
            names.push_back(event["event"]);
        }
        return names;
    }
    AnalyticsManager* manager = nullptr;
};

TEST_F(AnalyticsManagerTest, TheFirstFrameSendsGameStartAndTakesTheApplicationHandle) {
    Frames(1);
    EXPECT_EQ(Events(), std::vector<std::string>{"Game_Start"});
    EXPECT_TRUE(manager->app);
    EXPECT_EQ(AnalyticsManager::instance(), manager);
}

TEST_F(AnalyticsManagerTest, EveryOperationSendsItsNameAsSpelled) {
    // With no stored level the operations spell the number as 0, as in "Level_Number0Started".
    PlayerPrefs::DeleteKey("LevelNo");
    const std::pair<void (AnalyticsManager::*)(), const char*> table[] = {
        {&AnalyticsManager::Play_Button, "Play_Button_MainMenu"},
        {&AnalyticsManager::Garage, "Garage Button"},
        {&AnalyticsManager::Settings_Button, "Settings_Button"},
        {&AnalyticsManager::Pause_Button, "Pause_Button"},
        {&AnalyticsManager::Add_Coins_Button, "Add_Coins_Button"},
        {&AnalyticsManager::Daily_Reward_Button, "Daily_Reward_Button"},
        {&AnalyticsManager::More_Games_Button, "More_Games_Button"},
        {&AnalyticsManager::Reward_Vedio_Watched, "Reward Vedio Watched"},
        {&AnalyticsManager::Rate_Us_Button, "Rate_Us_Button"},
        {&AnalyticsManager::More_Games, "More Games"},
        {&AnalyticsManager::Quit, "Quit"},
        {&AnalyticsManager::Add_Coins, "Add Coins"},
        {&AnalyticsManager::Level_Started, "Level_Number0Started"},
        {&AnalyticsManager::Level_Failed, "Level_Number0Failed"},
        {&AnalyticsManager::Level_Completed, "Level_Number0Completed"},
        {&AnalyticsManager::Level_No3, "Level3Playing"},
    };
    std::vector<std::string> expected;
    for (const auto& [operation, name] : table) {
        // No frame has run yet, so Send has to reach the component before its first frame.
        AnalyticsManager::Send(operation);
        expected.push_back(name);
    }
    manager->Current_Level(7);
    expected.push_back("LevelNumber7");
    // The number is read at each call: the operation that sent 0 in the table now sends 12.
    PlayerPrefs::SetInt("LevelNo", 12);
    manager->Level_Started();
    expected.push_back("Level_Number12Started");
    EXPECT_EQ(Events(), expected);
}

// Fails the dependency check and keeps the event names in memory, so nothing depends on the file.
class FailingDependencies final : public AppAnalytics {
public:
    void LogEvent(const std::string& name) override { events.push_back(name); }
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override {
        // Answers before returning, so the callback needs no further frame.
        onDone(DependencyStatus::UnavailableMissing);
    }
    std::shared_ptr<AppAnalyticsHandle> DefaultInstance() override { return nullptr; }
    std::vector<std::string> events;
};

TEST_F(AnalyticsManagerTest, AFailedDependencyCheckIsLoggedAndEventsStillGo) {
    auto sdk = std::make_shared<FailingDependencies>();
    AppAnalytics::Set(sdk);
    Frames(1);
    manager->Quit();
    EXPECT_TRUE(log.Contains("Could not resolve all Telvora dependencies: UnavailableMissing", LogType::Error));
    // The failed check costs only the application handle; the start event and later ones are still
    // sent.
    EXPECT_EQ(sdk->events, (std::vector<std::string>{"Game_Start", "Quit"}));
    EXPECT_FALSE(manager->app);
}

}  // namespace
}  // namespace trilane::test
