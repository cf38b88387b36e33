// Fuzz target: any bytes as a save file. A file that reads must leave the record within the
// player data's limits, and must write and read back as the same record with nothing left to
// adjust.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/progress/PlayerData.h"
#include "game/progress/SaveFormat.h"

namespace {

using trilane::PlayerData;
using trilane::SaveFormat;

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz_save: %s\n", what);
    std::abort();
}

bool WithinLimits(const PlayerData& d) {
    return d.consumables.size() <= PlayerData::k_MaxConsumableKinds &&
           d.characters.size() <= PlayerData::k_MaxCharacterCount &&
           d.characterAccessories.size() <= PlayerData::k_MaxAccessoryCount &&
           d.themes.size() <= PlayerData::k_MaxThemeCount && d.highscores.size() <= PlayerData::k_MaxHighscoreCount &&
           d.missions.size() <= PlayerData::k_MaxMissionCount && d.coins >= 0 && d.premium >= 0 && d.rank >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SaveFormat::Result first = SaveFormat::Parse(std::span(data, size));
    if (!first.ok || first.contents.discarded) return 0;
    PlayerData record;
    record.Apply(std::move(first.contents));
    Require(WithinLimits(record), "a read record is outside the player data's limits");

    const std::vector<uint8_t> written = SaveFormat::Encode(record);
    SaveFormat::Result second = SaveFormat::Parse(written);
    Require(second.ok && !second.contents.discarded, "a written save does not read");
    Require(second.contents.adjustments.empty() && second.contents.droppedMissionTypes.empty(),
            "a written save needs adjusting when read");
    PlayerData again;
    again.Apply(std::move(second.contents));
    Require(SaveFormat::Encode(again) == written, "a written save reads back as another record");
    return 0;
}
