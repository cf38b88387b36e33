/*
 * Hands the row's four references to a field visitor, by name.
 */
#include "game/progress/HighscoreUI.h"

namespace trilane {

void HighscoreUI::Fields(FieldVisitor& v) {
    v("number", number);
    v("playerName", playerName);
    v("inputName", inputName);
    v("score", score);
}

}  // namespace trilane
