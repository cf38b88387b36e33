/*
 * Prints a save file as JSON by taking the same steps as a load: read the bytes, parse them, apply
 * the contents to a new PlayerData and write out its fields. Each step that fails returns its own
 * exit code before anything reaches out. Notes about dropped or adjusted values go to err, so out
 * carries a single JSON object.
 */
#include "tools/trilane-save/SaveDump.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "game/progress/PlayerData.h"
#include "game/progress/SaveFormat.h"
#include "platform/core/FileSystem.h"

namespace trilane::savetool {
namespace {

// Single floats, so that values print as the shortest text of the float that was stored.
using Json =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// The ordered map prints keys in the order they are assigned here, so moving a line changes the
// output. version is passed in separately from the player data.
Json ToJson(const PlayerData& d, int32_t version) {
    Json j;
    j["version"] = version;
    j["coins"] = d.coins;
    j["premium"] = d.premium;
    j["consumables"] = Json::object();
    // JSON keys are strings, so the enum goes through its number: type 2 with a count of 5 prints
    // as "2": 5.
    for (const auto& [type, count] : d.consumables)
        j["consumables"][std::to_string(static_cast<int32_t>(type))] = count;
    j["characters"] = d.characters;
    j["usedCharacter"] = d.usedCharacter;
    j["characterAccessories"] = d.characterAccessories;
    j["themes"] = d.themes;
    j["usedTheme"] = d.usedTheme;
    // Set to an array first, so that an empty list prints as [] and not null; the same holds for
    // missions below.
    j["highscores"] = Json::array();
    for (const HighscoreEntry& e : d.highscores) j["highscores"].push_back({{"name", e.name}, {"score", e.score}});
    j["missions"] = Json::array();
    for (const auto& m : d.missions)
        j["missions"].push_back({{"type", static_cast<int32_t>(m->GetMissionType())},
                                 {"progress", m->progress},
                                 {"max", m->max},
                                 {"reward", m->reward}});
    j["previousName"] = d.previousName;
    j["licenceAccepted"] = d.licenceAccepted;
    j["masterVolume"] = d.masterVolume;
    j["musicVolume"] = d.musicVolume;
    j["masterSFXVolume"] = d.masterSFXVolume;
    j["ftueLevel"] = d.ftueLevel;
    j["rank"] = d.rank;
    return j;
}

}  // namespace

int Dump(const std::string& path, std::ostream& out, std::ostream& err) {
    std::vector<uint8_t> bytes;
    // The size limit is handed to the read, so an oversized file fails here and never reaches the
    // parser.
    if (const FileSystem::ReadResult read = FileSystem::ReadBytes(path, bytes, SaveFormat::k_MaxFileSize); !read) {
        err << "trilane-save: " << path << ": " << read.Describe() << "\n";
        return read.status == FileSystem::ReadStatus::Missing ? 2 : 3;
    }
    SaveFormat::Result result = SaveFormat::Parse(bytes);
    if (!result.ok) {
        err << "trilane-save: " << path << " is damaged: " << result.error.Describe() << "\n";
        return 1;
    }
    // Copied out before the contents are moved into Apply below.
    const int32_t version = result.contents.version;
    // Leaves before Apply, so no default player values are printed as if they came from the file.
    // This counts as success.
    if (result.contents.discarded) {
        out << Json{{"version", version}, {"discarded", true}}.dump(2) << "\n";
        return 0;
    }
    // Dropped missions and adjustments are only reported; the exit code stays 0.
    for (int32_t type : result.contents.droppedMissionTypes)
        err << "trilane-save: " << path << ": a mission of unknown type " << type << " is dropped\n";
    for (const std::string& adjustment : result.contents.adjustments)
        err << "trilane-save: " << path << ": " << adjustment << "\n";
    PlayerData fresh;
    fresh.Apply(std::move(result.contents));
    out << ToJson(fresh, version).dump(2) << "\n";
    return 0;
}

int Dump(const std::string& path) { return Dump(path, std::cout, std::cerr); }

}  // namespace trilane::savetool
