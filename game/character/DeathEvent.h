#pragma once
// What the fatal hit of a run was, for the game-over screen, analytics and reports.
#include <string>

namespace trilane {

struct DeathEvent {
    std::string character;     // characterName of the runner
    std::string obstacleType;  // class name of the obstacle component that was hit
    std::string themeUsed;     // themeName of the run's theme
    int coins = 0;             // run coins at the time of death
    int premium = 0;           // run premium at the time of death
    int score = 0;             // track score
    float worldDistance = 0;   // track distance, world units
};

}  // namespace trilane
