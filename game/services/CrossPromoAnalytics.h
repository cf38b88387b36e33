#pragma once
// Where the cross-promotion buttons report to app analytics: the one place to bind them. The
// game's analytics manager sets these to its More_Games_Button ("More_Games_Button") and
// More_Games ("More Games") operations when it starts; while nothing is bound the buttons still
// work and report to no one. Main thread only.
#include <functional>

namespace trilane {

struct CrossPromoAnalytics {
    // The loadout's "More games" button was pressed.
    static inline std::function<void()> moreGamesButton;
    // An install button of a card was pressed (the player goes to another app's store page).
    static inline std::function<void()> moreGames;

    static void MoreGamesButtonPressed() {
        if (moreGamesButton) moreGamesButton();
    }
    static void InstallPressed() {
        if (moreGames) moreGames();
    }
};

}  // namespace trilane
