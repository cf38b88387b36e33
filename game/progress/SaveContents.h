#pragma once
// Everything one save file holds, as SaveFormat::Parse read it; nothing of the game's state.
// PlayerData::Apply copies it into the player's record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/progress/ConsumableType.h"
#include "game/progress/HighscoreEntry.h"
#include "game/progress/MissionBase.h"

namespace trilane {

struct SaveContents {
    int32_t version = 0;
    // The version is older than SaveFormat::k_OldestReadVersion: nothing after it was read, and
    // the game replaces the file by a new save.
    bool discarded = false;

    // Records 2 to 17: present in every file that is read.
    int32_t coins = 0;
    // In file order; only entries holding items, of any type (kinds this game does not know are
    // kept, so that saving writes them back). An entry with a count of 0 or less is dropped and
    // named in adjustments.
    std::vector<std::pair<ConsumableType, int32_t>> consumables;
    std::vector<std::string> characters;
    int32_t usedCharacter = 0;
    std::vector<std::string> characterAccessories;
    std::vector<std::string> themes;
    int32_t usedTheme = 0;
    int32_t premium = 0;
    std::vector<HighscoreEntry> highscores;
    std::vector<std::unique_ptr<MissionBase>> missions;
    // Type codes of mission records that name no kind; they were read past and dropped.
    std::vector<int32_t> droppedMissionTypes;
    // What reading changed to bring the record within the player data's limits: lists cut to
    // their first entries, values outside their range. One sentence each, for the log.
    std::vector<std::string> adjustments;

    // Records 18 to 24: absent when the file is older than the version that added them.
    std::optional<std::string> previousName;  // from version 7
    std::optional<bool> licenceAccepted;      // from version 8
    std::optional<float> masterVolume;        // from version 9
    std::optional<float> musicVolume;         // from version 9
    std::optional<float> masterSFXVolume;     // from version 9
    std::optional<int32_t> ftueLevel;         // from version 10
    std::optional<int32_t> rank;              // from version 10
};

}  // namespace trilane
