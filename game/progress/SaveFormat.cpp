/*
 * Converts between the bytes of a save file and the game's data: parsing fills a SaveContents,
 * encoding writes out a PlayerData. Parsing walks numbered records in file order, and a table says
 * from which version each one is present. The record before a list leaves its count for the list
 * record that follows. Only when all bytes were read without failure does a second pass bring
 * values into range. Encoding writes the same order by hand, so a new record has to go into the
 * table, the reader's list and the encoder at the same position.
 */
#include "game/progress/SaveFormat.h"

#include <algorithm>
#include <functional>

#include "game/progress/BinaryReader.h"
#include "game/progress/BinaryWriter.h"
#include "game/progress/PlayerData.h"

namespace trilane {
namespace {

struct RecordInfo {
    const char* name;
    int32_t fromVersion;
};

// Indexed by record number; the empty first row makes the version record 1. For a version 7 file,
// records up to 18 (previousName) are read and 19 to 24 are passed over. A missing row would still
// compile, since the array size is fixed, and would shift the names and versions after it.
constexpr RecordInfo k_Records[SaveFormat::k_RecordCount + 1] = {
    {"", 0},
    {"version", 1},
    {"coins", 1},
    {"consumable count", 1},
    {"consumables", 1},
    {"character count", 1},
    {"character names", 1},
    {"usedCharacter", 1},
    {"accessory count", 1},
    {"accessory names", 1},
    {"theme count", 1},
    {"theme names", 1},
    {"usedTheme", 1},
    {"premium", 2},
    {"high-score count", 3},
    {"high scores", 3},
    {"mission count", 4},
    {"missions", 4},
    {"previousName", 7},
    {"licenceAccepted", 8},
    {"masterVolume", 9},
    {"musicVolume", 9},
    {"masterSFXVolume", 9},
    {"ftueLevel", 10},
    {"rank", 10},
};

// Smallest encodings of one list item, for checking counts against the bytes left.
constexpr size_t k_ConsumableSize = 8;
constexpr size_t k_MinStringSize = 1;
// For example, 5 bytes for an empty name and its score, so 20 bytes left can hold at most 4
// entries.
constexpr size_t k_MinHighscoreSize = k_MinStringSize + 4;
constexpr size_t k_MissionSize = 4 + MissionBase::k_SerializedSize;

// Values the game could not have written, or cannot go on from, are brought into range: a
// balance below 0 (an older version could wrap one round), an index outside its list, a power-up
// count or mission reward below 1 or 0, a negative rank.
class RangeKeeper {
public:
    explicit RangeKeeper(SaveContents& c) : m_Contents(c) {}

    // Runs after the lists were cut to their limits, so indexes are checked against what was kept:
    // with 300 characters in the file and usedCharacter 280, only 256 remain and the index becomes
    // 0.
    void Run() {
        SaveContents& c = m_Contents;
        AtLeastZero(c.coins, "coins");
        AtLeastZero(c.premium, "premium");
        Index(c.usedCharacter, c.characters.size(), "usedCharacter", "characters");
        Index(c.usedTheme, c.themes.size(), "usedTheme", "themes");
        std::erase_if(c.consumables, [this](const auto& entry) {
            if (entry.second > 0) return false;
            Note("power-up type " + std::to_string(static_cast<int32_t>(entry.first)) + " with count " +
                 std::to_string(entry.second) + " is dropped");
            return true;
        });
        for (const auto& mission : c.missions) AtLeastZero(mission->reward, "a mission reward");
        // An absent rank stays absent, so that PlayerData::Apply leaves the current one alone.
        if (c.rank) AtLeastZero(*c.rank, "rank");
    }

private:
    void Note(std::string what) { m_Contents.adjustments.push_back(std::move(what)); }
    void AtLeastZero(int32_t& value, const char* what) {
        if (value >= 0) return;
        Note(std::string(what) + " " + std::to_string(value) + " is below 0; it is read as 0");
        value = 0;
    }
    void Index(int32_t& value, size_t size, const char* what, const char* list) {
        // With 3 entries, 0 to 2 stay while 3 and -1 become 0. An index of 0 passes even for an
        // empty list, so it does not prove that an entry exists.
        if (value == 0 || (value > 0 && static_cast<size_t>(value) < size)) return;
        Note(std::string(what) + " " + std::to_string(value) + " is not an index into the " + std::to_string(size) +
             " " + list + "; it is read as 0");
        value = 0;
    }

    SaveContents& m_Contents;
};

// Good for one Run: the reader's position carries over from record to record and is not rewound.
class Parser {
public:
    explicit Parser(std::span<const uint8_t> bytes) : m_Reader(bytes) {}

    SaveFormat::Result Run() {
        SaveFormat::Result result;
        // On failure the contents hold whatever was read up to that point, so callers must look at
        // ok first. A discarded file counts as ok and skips the range pass, since nothing but its
        // version was read.
        result.ok = ReadAll(result.contents);
        if (result.ok && !result.contents.discarded) RangeKeeper(result.contents).Run();
        if (!result.ok) {
            result.error.record = m_Record;
            result.error.recordName = SaveFormat::RecordName(m_Record);
            result.error.offset = m_Reader.errorOffset();
            result.error.reason = m_Reader.error();
        }
        return result;
    }

private:
    // Reads one record when the file's version holds it; false once the file proved damaged.
    bool Record(int record, const std::function<void()>& read) {
        // Set before reading, so that after a failure it still names the record that Run reports.
        m_Record = record;
        // A record the file is too old for consumes no bytes and counts as success; its field
        // keeps its default.
        if (m_Version < k_Records[record].fromVersion) return true;
        read();
        return !m_Reader.failed();
    }

    // Reads the count items of a list: item(true) keeps one of the first limit, item(false) only
    // reads past one, so that what is kept stays within the player data's limits whatever the
    // file holds, and the records after the list stay in step.
    template <class Item>
    void ReadItems(int32_t count, size_t limit, const char* what, SaveContents& c, Item&& item) {
        // Stops at the first failure rather than going through the rest of a large count. The
        // count must not be negative, as the cast below would make it huge.
        for (int32_t i = 0; i < count && !m_Reader.failed(); ++i) item(static_cast<size_t>(i) < limit);
        if (static_cast<size_t>(count) > limit)
            c.adjustments.push_back(std::string(what) + ": " + std::to_string(count) + " in the file, more than the " +
                                    std::to_string(limit) + " a player holds; the first " + std::to_string(limit) +
                                    " are kept");
    }

    void ReadStrings(int32_t count, size_t limit, const char* what, std::vector<std::string>& out, SaveContents& c) {
        // Bounded by the limit, so that the count in a file cannot demand more memory than the
        // kept items need.
        out.reserve(std::min(static_cast<size_t>(count), limit));
        ReadItems(count, limit, what, c, [&](bool keep) {
            if (keep)
                out.push_back(m_Reader.ReadString());
            else
                m_Reader.SkipString();
        });
    }

    void ReadMissions(int32_t count, SaveContents& c) {
        ReadItems(count, PlayerData::k_MaxMissionCount, "missions", c, [&](bool keep) {
            const int32_t type = m_Reader.ReadInt32();
            auto mission =
                keep ? MissionBase::GetNewMissionFromType(static_cast<MissionBase::MissionType>(type)) : nullptr;
            // Null means either past the limit or an unknown kind. Both must skip the body, or the
            // next mission would be read from the wrong byte. Only the unknown kind is listed
            // here, because ReadItems reports the cut. An unknown kind still uses up a place: 65
            // missions with one unknown among the first 64 leave 63.
            if (!mission) {
                MissionBase::SkipSerialized(m_Reader);
                if (keep) c.droppedMissionTypes.push_back(type);
                return;
            }
            mission->Deserialize(m_Reader);
            c.missions.push_back(std::move(mission));
        });
    }

    void ReadConsumables(int32_t count, SaveContents& c) {
        c.consumables.reserve(std::min(static_cast<size_t>(count), PlayerData::k_MaxConsumableKinds));
        ReadItems(count, PlayerData::k_MaxConsumableKinds, "power-up kinds", c, [&](bool keep) {
            const auto type = static_cast<ConsumableType>(m_Reader.ReadInt32());
            // Both numbers are read before keep is tested, so a dropped entry advances the reader
            // just as a kept one does. Counts of 0 or less are left for RangeKeeper.
            const int32_t held = m_Reader.ReadInt32();
            if (keep) c.consumables.emplace_back(type, held);
        });
    }

    // Entries stay in file order without sorting; the cut keeps the best scores because the table
    // is stored best first.
    void ReadHighscores(int32_t count, SaveContents& c) {
        c.highscores.reserve(std::min(static_cast<size_t>(count), PlayerData::k_MaxHighscoreCount));
        ReadItems(count, PlayerData::k_MaxHighscoreCount, "high scores", c, [&](bool keep) {
            if (!keep) {
                m_Reader.SkipString();
                m_Reader.ReadInt32();
                return;
            }
            HighscoreEntry entry;
            entry.name = m_Reader.ReadString();
            entry.score = m_Reader.ReadInt32();
            c.highscores.push_back(std::move(entry));
        });
    }

    bool ReadAll(SaveContents& c) {
        BinaryReader& r = m_Reader;
        // Lets the version record pass its own version test before the real version is known; with
        // 0 it would be skipped.
        m_Version = 1;
        if (!Record(1, [&] { c.version = m_Version = r.ReadInt32(); })) return false;
        if (c.version < SaveFormat::k_OldestReadVersion) {
            c.discarded = true;
            return true;
        }
        // Shared by all the lists, so each list record must directly follow its count, and both
        // need the same fromVersion in k_Records; otherwise a list would be read with the count of
        // an earlier one.
        int32_t n = 0;  // the count read by the record before a list
        // Indexed by record number; 1, the version, was read above.
        const std::function<void()> records[SaveFormat::k_RecordCount + 1] = {
            {},
            {},
            [&] { c.coins = r.ReadInt32(); },
            [&] { n = r.ReadCount(k_ConsumableSize); },
            [&] { ReadConsumables(n, c); },
            [&] { n = r.ReadCount(k_MinStringSize); },
            [&] { ReadStrings(n, PlayerData::k_MaxCharacterCount, "characters", c.characters, c); },
            [&] { c.usedCharacter = r.ReadInt32(); },
            [&] { n = r.ReadCount(k_MinStringSize); },
            [&] { ReadStrings(n, PlayerData::k_MaxAccessoryCount, "accessories", c.characterAccessories, c); },
            [&] { n = r.ReadCount(k_MinStringSize); },
            [&] { ReadStrings(n, PlayerData::k_MaxThemeCount, "themes", c.themes, c); },
            [&] { c.usedTheme = r.ReadInt32(); },
            [&] { c.premium = r.ReadInt32(); },
            [&] { n = r.ReadCount(k_MinHighscoreSize); },
            [&] { ReadHighscores(n, c); },
            [&] { n = r.ReadCount(k_MissionSize); },
            [&] { ReadMissions(n, c); },
            [&] { c.previousName = r.ReadString(); },
            [&] { c.licenceAccepted = r.ReadBool(); },
            [&] { c.masterVolume = r.ReadFloat(); },
            [&] { c.musicVolume = r.ReadFloat(); },
            [&] { c.masterSFXVolume = r.ReadFloat(); },
            [&] { c.ftueLevel = r.ReadInt32(); },
            [&] { c.rank = r.ReadInt32(); },
        };
        // Stops at the first damaged record, as the start of the next one can no longer be known.
        for (int record = 2; record <= SaveFormat::k_RecordCount; ++record)
            if (!Record(record, records[record])) return false;
        return true;
    }

    BinaryReader m_Reader;
    int m_Record = 0;
    int32_t m_Version = 0;
};

}  // namespace

const char* SaveFormat::RecordName(int record) {
    return record >= 1 && record <= k_RecordCount ? k_Records[record].name : "";
}

// Gives, for example, "record 6 (character names) at byte 16: " followed by the reader's reason.
std::string SaveFormat::Error::Describe() const {
    return "record " + std::to_string(record) + " (" + recordName + ") at byte " + std::to_string(offset) + ": " +
           reason;
}

SaveFormat::Result SaveFormat::Parse(std::span<const uint8_t> bytes) { return Parser(bytes).Run(); }

std::vector<uint8_t> SaveFormat::Encode(const PlayerData& d) {
    std::vector<uint8_t> out;
    Encode(d, out);
    return out;
}

// The buffer is moved into the writer and handed back at the end, so out holds nothing usable in
// between, and its former contents are replaced.
void SaveFormat::Encode(const PlayerData& d, std::vector<uint8_t>& out) {
    BinaryWriter w(std::move(out));
    const auto writeStrings = [&w](const std::vector<std::string>& list) {
        w.WriteInt32(static_cast<int32_t>(list.size()));
        for (const std::string& s : list) w.WriteString(s);
    };
    // Comes first because the parser needs it to decide which records follow. Every record is
    // written whatever version was loaded, so a save brings an older file up to date.
    w.WriteInt32(k_Version);
    w.WriteInt32(d.coins);
    w.WriteInt32(static_cast<int32_t>(d.consumables.size()));
    // The map yields types in ascending order, which may differ from the order in the file that
    // was loaded.
    for (const auto& [type, count] : d.consumables) {
        w.WriteInt32(static_cast<int32_t>(type));
        w.WriteInt32(count);
    }
    writeStrings(d.characters);
    w.WriteInt32(d.usedCharacter);
    writeStrings(d.characterAccessories);
    writeStrings(d.themes);
    w.WriteInt32(d.usedTheme);
    w.WriteInt32(d.premium);
    w.WriteInt32(static_cast<int32_t>(d.highscores.size()));
    for (const HighscoreEntry& e : d.highscores) {
        w.WriteString(e.name);
        w.WriteInt32(e.score);
    }
    w.WriteInt32(static_cast<int32_t>(d.missions.size()));
    for (const auto& m : d.missions) {
        // Written here rather than by Serialize, because the reader needs the type to create the
        // mission before it can deserialize it. The held pointers must not be null.
        w.WriteInt32(static_cast<int32_t>(m->GetMissionType()));
        m->Serialize(w);
    }
    w.WriteString(d.previousName);
    w.WriteBool(d.licenceAccepted);
    w.WriteFloat(d.masterVolume);
    w.WriteFloat(d.musicVolume);
    w.WriteFloat(d.masterSFXVolume);
    w.WriteInt32(d.ftueLevel);
    w.WriteInt32(d.rank);
    out = w.TakeBytes();
}

}  // namespace trilane
