/*
 * Plays runs to the runner's death and checks what the game-over screen credits, saves, reports
 * and offers. The pickings of a finished run are credited once: on leaving the screen if a
 * continue was on offer, or at once on the second death of a continued run. Results are checked in
 * the player data in memory, in the analytics lines and in the save file, which is reread through
 * PlayerData::Create.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/flow/GameOverFixture.h"

namespace trilane::test {
namespace {

// Fields of one expected currency event; tests compare whole objects, so an extra or missing field
// fails too. The nested pairs begin with strings, which makes nlohmann build an object and not an
// array.
nlohmann::json Currency(const char* item, int amount, int balance, const char* type) {
    return {{"item_name", item}, {"amount", amount}, {"source", "earned"}, {"new_balance", balance}, {"type", type}};
}

TEST_F(GameOverTest, FirstDeathThenRunAgainFinishesTheRunOnce) {
    data->coins = 100;
    RunAndDie(25, 2);
    // Read before RunAgain starts a new run, since the event and the high score must hold the
    // score of the run that ended.
    const int score = track->score();
    EXPECT_TRUE(Shown(over->canvas.get()));
    EXPECT_TRUE(over->addButton->activeInHierarchy());
    EXPECT_TRUE(Shown(over->adsButton.get()));
    EXPECT_EQ(over->adsButton->label()->text, "AD for 1-up");
    EXPECT_EQ(Events("ad_offer").size(), 1u);
    EXPECT_EQ(data->coins, 100) << "nothing is credited while a continue is offered";
    EXPECT_EQ(NameField()->text(), "Pelmory");
    EXPECT_FALSE(over->missionPopup->gameObject()->activeSelf()) << "no mission is complete";
    EXPECT_EQ(over->miniLeaderboard->playerEntry->score->text, std::to_string(score));

    TypeName("Ada");
    ClickOn(ScreenButton("RunAgain"));
    EXPECT_EQ(manager->topState(), run);
    EXPECT_FALSE(track->isRerun());
    EXPECT_FALSE(Shown(over->canvas.get()));
    EXPECT_EQ(data->coins, 125);
    EXPECT_EQ(data->premium, 2);
    EXPECT_EQ(data->previousName, "Ada");
    // The balance sent is the one after the credit: 100 + 25 = 125 coins and 0 + 2 = 2 premium,
    // coins first.
    EXPECT_EQ(Events("currency_acquired"), (std::vector<nlohmann::json>{Currency("fishbone", 25, 125, "soft"),
                                                                        Currency("anchovies", 2, 2, "hard")}));
    const auto gameOver = Events("game_over");
    ASSERT_EQ(gameOver.size(), 1u);
    EXPECT_EQ(gameOver[0]["coins"], 25);
    EXPECT_EQ(gameOver[0]["score"], score);
    EXPECT_EQ(gameOver[0]["character_used"], "Runner");
    EXPECT_EQ(gameOver[0]["theme_used"], "Test");
    EXPECT_EQ(gameOver[0]["obstacle_type"], "Wall");
    EXPECT_EQ(gameOver[0]["premium"], 2);
    EXPECT_FLOAT_EQ(gameOver[0]["world_distance"].get<float>(),
                    controller->characterCollider->deathData().worldDistance);
    ASSERT_EQ(data->highscores.size(), 1u);
    EXPECT_EQ(data->highscores[0].name, "Ada");
    EXPECT_EQ(data->highscores[0].score, score);

    // The file holds the result; the next game-over screen proposes the typed name.
    PlayerData::Create();
    // data is still used after Create, so reloading must refill the same instance instead of
    // replacing it.
    EXPECT_EQ(data->coins, 125);
    ASSERT_EQ(data->highscores.size(), 1u);
    EXPECT_EQ(data->highscores[0].name, "Ada");
    EXPECT_EQ(data->previousName, "Ada");
    RunAndDie(0, 0);
    EXPECT_EQ(NameField()->text(), "Ada");
}

// A continued run is credited as a whole on its second death, offers nothing more, and is not
// credited again when left.
TEST_F(GameOverTest, DeathContinueSecondDeathCreditsTheWholeRunOnce) {
    RunAndDie(10, 0);
    over->BackToRun();
    EXPECT_EQ(manager->topState(), run);
    EXPECT_TRUE(track->isRerun());
    EXPECT_EQ(controller->currentLife(), 1);
    EXPECT_EQ(data->coins, 0);
    EXPECT_TRUE(Events("game_over").empty());

    // The track is still marked as a rerun, so RunAndDie does not start a new run. SetCoins sets
    // the run's total, which makes the credit 30 and not 10 + 30 = 40.
    RunAndDie(30, 0);
    EXPECT_EQ(data->coins, 30);
    EXPECT_EQ(Events("currency_acquired"), std::vector<nlohmann::json>{Currency("fishbone", 30, 30, "soft")});
    EXPECT_FALSE(over->addButton->activeInHierarchy());
    EXPECT_FALSE(Shown(over->adsButton.get()));
    EXPECT_EQ(Events("ad_offer").size(), 1u);
    over->BackToRun();
    EXPECT_EQ(manager->topState(), over) << "a run continues once";

    ClickOn(ScreenButton("Loadout"));
    EXPECT_EQ(manager->topState(), loadout);
    EXPECT_EQ(data->coins, 30);
    EXPECT_EQ(Events("currency_acquired").size(), 1u);
    EXPECT_EQ(Events("game_over").size(), 1u);
    ASSERT_EQ(data->highscores.size(), 1u);
    EXPECT_EQ(data->highscores[0].name, "Pelmory");
    PlayerData::Create();
    EXPECT_EQ(data->coins, 30);
    EXPECT_EQ(data->highscores.size(), 1u);
}

// A credit near the top of the range stops there, in memory and in the file, instead of
// wrapping round to a negative balance.
TEST_F(GameOverTest, ACreditNearTheTopOfTheRangeStopsThere) {
    constexpr int32_t k_Max = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t coins, premium;        // before the run
        int runCoins, runPremium;      // picked up
        int32_t endCoins, endPremium;  // after the game-over screen
    };
    // First row: k_Max - 10 + 25 would pass the limit by 15, so the coins end at k_Max while the
    // premium still adds up to 5 + 2 = 7. The second row starts with both at the limit; the third
    // is a plain sum.
    const Case cases[] = {
        {k_Max - 10, 5, 25, 2, k_Max, 7},
        {k_Max, k_Max, 1, 1, k_Max, k_Max},
        {100, 0, 25, 0, 125, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        data->coins = c.coins;
        data->premium = c.premium;
        RunAndDie(c.runCoins, c.runPremium);
        over->GoToLoadout();
        EXPECT_EQ(data->coins, c.endCoins);
        EXPECT_EQ(data->premium, c.endPremium);
        PlayerData::Create();
        EXPECT_EQ(data->coins, c.endCoins);
        EXPECT_EQ(data->premium, c.endPremium);
    }
}

TEST_F(GameOverTest, NoCoinsSendNoFishboneEvent) {
    RunAndDie(0, 3);
    over->RunAgain();
    // Comparing the whole list shows that zero coins are left out rather than sent with amount 0;
    // game_over is still sent.
    EXPECT_EQ(Events("currency_acquired"), std::vector<nlohmann::json>{Currency("anchovies", 3, 3, "hard")});
    EXPECT_EQ(Events("game_over").size(), 1u);
}

// Names are printable text of at most 16 characters; an empty one enters "Pelmory" and keeps the
// name proposed before.
TEST_F(GameOverTest, TypedNamesAreLimitedAndAnEmptyOneEntersTheDefault) {
    data->previousName = "Bea";
    RunAndDie(0, 0);
    TypeName("A\x01very long name indeed");
    // The control character is dropped before the limit counts, and the 16 characters kept include
    // the trailing blank. Trimming happens in the entry, not in the field, so the three blanks
    // typed next count as an empty name.
    EXPECT_EQ(NameField()->text(), "Avery long name ");
    TypeName("   ");
    over->RunAgain();
    EXPECT_EQ(data->previousName, "Bea");
    ASSERT_EQ(data->highscores.size(), 1u);
    EXPECT_EQ(data->highscores[0].name, "Pelmory");
    EXPECT_EQ(GameOverState::EntryName("  Ada "), "Ada");
}

TEST_F(GameOverTest, TheAdsAndTheFullLeaderboardOnRequest) {
    std::vector<std::string> calls;
    RunServices::hooks().showInterstitialAd = [&] { calls.push_back("interstitial"); };
    RunServices::hooks().showInterstitialAd_P = [&] { calls.push_back("interstitial_P"); };
    RunServices::hooks().showRewardedAd = [&](const std::string& type) { calls.push_back("rewarded " + type); };
    // A score the short run cannot reach, which puts the player second and makes the rank below
    // "2".
    data->highscores = {{"Zed", 1000000}};
    RunAndDie(0, 0);
    ClickOn(over->adsButton.get());
    EXPECT_EQ(over->adsButton->label()->text, "Loading ad");
    EXPECT_EQ(manager->topState(), over) << "only the reward continues the run";

    TypeName("Ada");
    ClickOn(ScreenButton("Leaderboard"));
    Leaderboard* full = over->fullLeaderboard.get();
    EXPECT_TRUE(full->gameObject()->activeInHierarchy());
    EXPECT_TRUE(full->displayPlayer);
    EXPECT_FALSE(full->forcePlayerDisplay);
    EXPECT_EQ(full->playerEntry->playerName->text, "Ada");
    EXPECT_EQ(full->playerEntry->number->text, "2");
    over->RunAgain();
    // The exact list fixes order and number: one call per hook over the whole visit, with "Over"
    // as the type handed to the rewarded hook.
    EXPECT_EQ(calls, (std::vector<std::string>{"interstitial_P", "rewarded Over", "interstitial"}));
    EXPECT_FALSE(full->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace trilane::test
