#pragma once
// An on-screen high-score list filled from PlayerData::highscores (best first). It shows
// entriesCount rows and can slot the current player's row in at the place the run's score
// would take, so the numbering runs without a gap through the player's row.
//
// Scene contract: entriesRoot's children are the row objects (each with a HighscoreUI),
// playerEntry among them; at least entriesCount + 1 children. Callers set displayPlayer,
// forcePlayerDisplay and the player's row texts (its score text holds the run's score as a
// decimal integer) before Open or Populate.
//
// What Populate shows:
// - displayPlayer set and the score reaching the first entriesCount places: the player's row
//   at its place, the stored rows around it numbered by position.
// - Otherwise only stored rows, numbered 1, 2, 3 ...; with forcePlayerDisplay the player's row
//   is still shown, after them, numbered with its place + 1.
// - With forcePlayerDisplay and a full list, the row the player's row pushed past the end
//   shows the next stored score rather than old text; without it that row is hidden.
// - Rows with no stored score to show are hidden. The player's number is 0 when not placed.
// Main thread only.
#include "game/progress/HighscoreUI.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace trilane {

class Leaderboard : public Component {
    TRILANE_COMPONENT(Leaderboard)
public:
    Ref<RectTransform> entriesRoot;   // parent of the rows, the player's row included
    int32_t entriesCount = 0;         // rows the list shows
    Ref<HighscoreUI> playerEntry;     // the player's row, a child of entriesRoot
    bool forcePlayerDisplay = false;  // show the player's row even when the score misses the list
    bool displayPlayer = false;       // the player's row takes part at all
    Ref<GameObject> emptyNotice;      // optional: shown while Populate leaves every row hidden

    void Fields(FieldVisitor& v) override;

    // Shows the list's object, then Populate().
    void Open();
    // Hides the list's object.
    void Close();
    // Refills the rows from the player data (no rows are filled before it exists).
    void Populate();

    // Table index the run's score would take, from the last Populate; -1 when the player's row
    // does not take part (displayPlayer clear).
    int playerPlace() const { return m_Place; }
    // The integer in the player's score text; 0 when it holds none.
    int32_t PlayerScore() const;

private:
    // Finds the player's place; moves the row there when it is within the list.
    bool PlacePlayer();
    void FillRows(Transform* root, int tableSize, bool fillPushedRow);

    int m_Place = -1;
};

}  // namespace trilane
