#pragma once
// The power-up kinds. The player's stock keeps its counts under these codes, and the save file
// stores them: the numbers are fixed.
#include <cstdint>

namespace trilane {

enum class ConsumableType : int32_t {
    NONE = 0,
    COIN_MAG = 1,
    SCORE_MULTIPLAYER = 2,
    INVINCIBILITY = 3,
    EXTRALIFE = 4,
    MAX_COUNT = 5,  // number of values, not a power-up
};

}  // namespace trilane
