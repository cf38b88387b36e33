// The shopping bot end to end: the program, started on a save that holds coins and premium, plays
// three runs with the bot shopping before each; trilane-save dump then shows what it bought and
// the balances that the report's runs and the event log's spending add up to, and the event log
// has one "currency_spent" per currency paid, its keys in order, after each "store_opened".
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "game/progress/SaveFixture.h"
#include "platform/ChildProcess.h"
#include "platform/analytics/AnalyticsLog.h"

namespace trilane::test {
namespace {

namespace fs = std::filesystem;

class ShopRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("trilane-shoprun-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        WriteFileBytes(root / "data" / "save.bin", HexFixture("shopper.hex"));
    }
    void TearDown() override { fs::remove_all(root); }

    nlohmann::json Dump() const {
        const fs::path out = root / "dump.json";
        const std::string command = std::string(TRILANE_BIN_DIR) + "/trilane-save dump '" +
                                    (root / "data" / "save.bin").string() + "' >'" + out.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return nlohmann::json::parse(FileText(out));
    }

    fs::path root;
};

TEST_F(ShopRunTest, TheBotBuysBetweenRunsAndTheBalancesAddUp) {
    const nlohmann::json start = Dump();
    const ChildResult r =
        RunProgram({TRILANE_BIN_DIR "/trilane", "--headless", "--autoplay", "--bot-shop", "--runs", "3", "--seed", "1",
                    "--data-dir", (root / "data").string(), "--report", (root / "report.json").string()},
                   {"HOME=" + (root / "home").string()}, ChildOptions{.timeoutSeconds = 240});
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json report = nlohmann::json::parse(FileText(root / "report.json"));
    ASSERT_EQ(report["runs"].size(), 3u);
    const nlohmann::json after = Dump();

    // What it bought: the cheapest character it could afford from 3000 coins, and power-ups.
    EXPECT_EQ(after["characters"], nlohmann::json({"White Cat", "Ginger Fox"}));
    EXPECT_EQ(after["usedCharacter"], 1) << "it picked the bought character";

    const auto opened = AnalyticsEventsIn(root / "data", "store_opened");
    ASSERT_EQ(opened.size(), 3u) << "the shop opened before each run";
    for (const auto& event : opened) EXPECT_EQ(event["fields"], nlohmann::ordered_json({{"type", "soft"}}));

    int spentCoins = 0, spentPremium = 0, bought = 0;
    bool characterBought = false;
    for (const auto& event : AnalyticsEventsIn(root / "data", "currency_spent")) {
        const auto& fields = event["fields"];
        std::vector<std::string> keys;
        for (const auto& [key, value] : fields.items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"item_name", "amount", "type", "new_balance"}));
        (fields["type"] == "soft" ? spentCoins : spentPremium) += fields["amount"].get<int>();
        EXPECT_GT(fields["amount"].get<int>(), 0) << "no event for a currency not paid";
        characterBought |= fields["item_name"] == "Ginger Fox";
        ++bought;
    }
    EXPECT_TRUE(characterBought);
    int earnedCoins = 0, earnedPremium = 0;
    for (const auto& run : report["runs"]) {
        earnedCoins += run["coins"].get<int>();
        earnedPremium += run["premium"].get<int>();
    }
    EXPECT_GE(bought, 2);
    EXPECT_EQ(after["coins"].get<int>(), start["coins"].get<int>() + earnedCoins - spentCoins);
    EXPECT_EQ(after["premium"].get<int>(), start["premium"].get<int>() + earnedPremium - spentPremium);
    // A power-up the bot took into a run and did not use comes back to the stock, so each one
    // bought is still held.
    int held = 0;
    for (const auto& [kind, count] : after["consumables"].items()) held += count.get<int>();
    EXPECT_EQ(held, bought - 1);
}

}  // namespace
}  // namespace trilane::test
