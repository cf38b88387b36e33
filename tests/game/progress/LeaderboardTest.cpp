/*
 * Fills the stored high scores, lets a leaderboard lay out its rows, and compares what is visible
 * as plain strings. Table writes the scores into the shared PlayerData, the run's score goes in as
 * the text of the player's own row, and Open or Populate builds the list from both. Shown then
 * reads the rows back from the UI objects, so the tests check rank, order and visibility together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/progress/Leaderboard.h"
#include "game/progress/PlayerData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UI.h"
#include "scenes/LeaderboardScreen.h"

namespace trilane::test {
namespace {

class LeaderboardTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Must exist before a test calls Table, which writes through the instance.
        PlayerData::Create();
        board = BuildLeaderboard(UI::CreateCanvas("Screen")->transform(), k_MiniLeaderboard, 0);
    }

    void Table(const std::vector<int>& scores) {
        auto& table = PlayerData::instance()->highscores;
        table.clear();
        // Names follow the index, so "P1" in an expected row is the second stored score. The
        // scores are stored as given, unsorted, so callers list them from highest to lowest.
        for (size_t i = 0; i < scores.size(); ++i) table.push_back({"P" + std::to_string(i), scores[i]});
    }

    // The rows shown, top to bottom: "rank name score", the player's row as "rank * score".
    std::vector<std::string> Shown() const {
        std::vector<std::string> rows;
        Transform* root = board->entriesRoot->transform();
        for (int i = 0; i < root->childCount(); ++i) {
            GameObject* child = root->GetChild(i)->gameObject();
            // Unused rows may stay in the list as inactive children; they count as not shown.
            if (!child->activeSelf()) continue;
            auto* row = child->GetComponent<HighscoreUI>();
            // The player's row is recognised by identity, not by its name, and printed as "*", so
            // the expected rows do not depend on what its name field holds.
            const bool player = row == board->playerEntry.get();
            rows.push_back(row->number->text + " " + (player ? std::string("*") : row->playerName->text) + " " +
                           row->score->text);
        }
        return rows;
    }

    Leaderboard* board = nullptr;
};

struct ListCase {
    const char* what;
    std::vector<int> table;
    bool displayPlayer;
    bool force;
    int runScore;
    std::vector<std::string> shown;
};

TEST_F(LeaderboardTest, PlacesThePlayersRowAmongTheStoredScores) {
    // Forcing matters once the list is full. A score of 10 under five stored ones ranks sixth:
    // unforced it is left out, forced it follows the top three as "6 * 10". A score of 400 between
    // 500 and 300 ranks second either way, but forced it adds a fourth row.
    const ListCase cases[] = {
        {"empty table", {}, true, false, 50, {"1 * 50"}},
        {"empty table, forced", {}, true, true, 50, {"1 * 50"}},
        {"below a full list", {500, 400, 300, 200, 100}, true, false, 10, {"1 P0 500", "2 P1 400", "3 P2 300"}},
        {"below a full list, forced",
         {500, 400, 300, 200, 100},
         true,
         true,
         10,
         {"1 P0 500", "2 P1 400", "3 P2 300", "6 * 10"}},
        {"placed second", {500, 300, 100}, true, false, 400, {"1 P0 500", "2 * 400", "3 P1 300"}},
        {"placed second, forced: the pushed row shows the next score",
         {500, 300, 100},
         true,
         true,
         400,
         {"1 P0 500", "2 * 400", "3 P1 300", "4 P2 100"}},
        {"placed first in a short list", {300}, true, true, 400, {"1 * 400", "2 P0 300"}},
        {"stored scores only (loadout)", {500, 400, 300, 200}, false, false, 900, {"1 P0 500", "2 P1 400", "3 P2 300"}},
    };
    for (const ListCase& c : cases) {
        // One board serves all cases, so each case sets every input again and nothing carries over
        // from the one before.
        Table(c.table);
        board->displayPlayer = c.displayPlayer;
        board->forcePlayerDisplay = c.force;
        board->playerEntry->score->text = std::to_string(c.runScore);
        board->Open();
        EXPECT_EQ(Shown(), c.shown) << c.what;
    }
}

// The same list refilled after the table changed shows no row of the earlier fill.
TEST_F(LeaderboardTest, RefillingAfterTheTableShrinksLeavesNoOldRows) {
    board->forcePlayerDisplay = true;
    board->playerEntry->score->text = "150";
    Table({500, 400, 300, 200});
    board->Populate();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 P0 500", "2 P1 400", "3 P2 300", "5 * 150"}));
    // The place counts from 0 while the row shows it from 1: 150 comes after four stored scores,
    // so place 4 reads as "5".
    EXPECT_EQ(board->playerPlace(), 4);
    Table({100});
    board->Populate();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 * 150", "2 P0 100"}));
    board->Close();
    EXPECT_FALSE(board->gameObject()->activeSelf());
}

// The loadout's full list with nothing stored says so instead of showing a blank screen, and
// stops saying so once a score is there.
TEST_F(LeaderboardTest, TheFullListTellsWhenThereIsNothingToShow) {
    Leaderboard* full = BuildFullLeaderboard(UI::CreateCanvas("Loadout")->transform());
    ASSERT_TRUE(full->emptyNotice);
    // With the player's row switched off, an empty table leaves no row at all, which is when the
    // notice is needed.
    full->displayPlayer = full->forcePlayerDisplay = false;
    Table({});
    full->Open();
    EXPECT_TRUE(full->emptyNotice->activeSelf());
    Table({120});
    // Refilled without reopening, so Populate itself has to update the notice.
    full->Populate();
    EXPECT_FALSE(full->emptyNotice->activeSelf());
}

}  // namespace
}  // namespace trilane::test
