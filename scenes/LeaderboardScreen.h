#pragma once
// High-score lists for the screens, built from one table of sizes: the game-over screen's
// short list (with the player's editable name), the full list that opens over the game-over
// screen, and the loadout's list of stored scores. Each list is a Leaderboard whose rows stack
// down its entries rectangle, one more row than it shows (the player's row, last).
namespace trilane {

class Button;
class Leaderboard;
class Transform;

struct LeaderboardLayout {
    const char* name;
    int entriesCount;  // rows shown
    float width;       // canvas units
    float rowHeight;
    float rowGap;
    int fontSize;
    bool editableName;  // the player's row takes a typed name
    bool forcePlayerDisplay;
};

// The game-over screen's short list: three stored rows and the player's, which is always shown.
extern const LeaderboardLayout k_MiniLeaderboard;
// Every stored score (the table keeps at most 14) and the player's row.
extern const LeaderboardLayout k_FullLeaderboard;
// Height a list of this layout takes: all its rows, the player's included.
float LeaderboardHeight(const LeaderboardLayout& layout);

// A list under parent, its rectangle pinned at the top centre at y (canvas units below the
// parent's top). The rows are empty until the list is populated.
Leaderboard* BuildLeaderboard(Transform* parent, const LeaderboardLayout& layout, float y);

// The full list as an overlay over a screen: a shade, a title, the list and a close button.
// Hidden until opened. Returns the list; closeButton (when given) receives the close button.
Leaderboard* BuildFullLeaderboard(Transform* canvasRoot, Button** closeButton = nullptr);

}  // namespace trilane
