#pragma once
// The mixer's three exposed levels, in decibels (0 full, -80 silent), and the player data fields
// that keep them between launches. The music player restores them at start; the settings popup
// changes them.
#include <array>

#include "game/progress/PlayerData.h"

namespace trilane {

struct VolumeLevel {
    const char* parameter;     // the mixer's exposed name
    float PlayerData::*saved;  // where the player data keeps it
};

// Master, music, sound effects: also the order of the settings popup's sliders.
inline constexpr std::array<VolumeLevel, 3> k_VolumeLevels{{
    {"MasterVolume", &PlayerData::masterVolume},
    {"MusicVolume", &PlayerData::musicVolume},
    {"MasterSFXVolume", &PlayerData::masterSFXVolume},
}};

}  // namespace trilane
