#include "game/progress/SaveFormat.h"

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
constexpr size_t k_MinHighscoreSize = k_MinStringSize + 4;
constexpr size_t k_MissionSize = 4 + MissionBase::k_SerializedSize;

class Parser {
public:
    explicit Parser(std::span<const uint8_t> bytes) : m_Reader(bytes) {}

    SaveFormat::Result Run() {
        SaveFormat::Result result;
        result.ok = ReadAll(result.contents);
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
        m_Record = record;
        if (m_Version < k_Records[record].fromVersion) return true;
        read();
        return !m_Reader.failed();
    }

    void ReadStrings(int32_t count, std::vector<std::string>& out) {
        out.reserve(static_cast<size_t>(count));  // bounded by the bytes left
        for (int32_t i = 0; i < count && !m_Reader.failed(); ++i) out.push_back(m_Reader.ReadString());
    }

    void ReadMissions(int32_t count, SaveContents& c) {
        for (int32_t i = 0; i < count && !m_Reader.failed(); ++i) {
            const int32_t type = m_Reader.ReadInt32();
            auto mission = MissionBase::GetNewMissionFromType(static_cast<MissionBase::MissionType>(type));
            if (!mission) {
                MissionBase::SkipSerialized(m_Reader);
                c.droppedMissionTypes.push_back(type);
                continue;
            }
            mission->Deserialize(m_Reader);
            c.missions.push_back(std::move(mission));
        }
    }

    void ReadConsumables(int32_t count, SaveContents& c) {
        c.consumables.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count && !m_Reader.failed(); ++i) {
            const auto type = static_cast<Consumable::ConsumableType>(m_Reader.ReadInt32());
            const int32_t items = m_Reader.ReadInt32();
            // An entry with no items would let the chooser, the shop and Consume work on a count
            // that buys nothing.
            (items > 0 ? c.consumables : c.droppedConsumables).emplace_back(type, items);
        }
    }

    void ReadHighscores(int32_t count, SaveContents& c) {
        c.highscores.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count && !m_Reader.failed(); ++i) {
            HighscoreEntry entry;
            entry.name = m_Reader.ReadString();
            entry.score = m_Reader.ReadInt32();
            c.highscores.push_back(std::move(entry));
        }
    }

    bool ReadAll(SaveContents& c) {
        BinaryReader& r = m_Reader;
        m_Version = 1;
        if (!Record(1, [&] { c.version = m_Version = r.ReadInt32(); })) return false;
        if (c.version < SaveFormat::k_OldestReadVersion) {
            c.discarded = true;
            return true;
        }
        int32_t n = 0;  // the count read by the record before a list
        // Indexed by record number; 1, the version, was read above.
        const std::function<void()> records[SaveFormat::k_RecordCount + 1] = {
            {},
            {},
            [&] { c.coins = r.ReadInt32(); },
            [&] { n = r.ReadCount(k_ConsumableSize); },
            [&] { ReadConsumables(n, c); },
            [&] { n = r.ReadCount(k_MinStringSize); },
            [&] { ReadStrings(n, c.characters); },
            [&] { c.usedCharacter = r.ReadInt32(); },
            [&] { n = r.ReadCount(k_MinStringSize); },
            [&] { ReadStrings(n, c.characterAccessories); },
            [&] { n = r.ReadCount(k_MinStringSize); },
            [&] { ReadStrings(n, c.themes); },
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

std::string SaveFormat::Error::Describe() const {
    return "record " + std::to_string(record) + " (" + recordName + ") at byte " + std::to_string(offset) + ": " +
           reason;
}

SaveFormat::Result SaveFormat::Parse(std::span<const uint8_t> bytes) { return Parser(bytes).Run(); }

std::vector<uint8_t> SaveFormat::Encode(const PlayerData& d) {
    BinaryWriter w;
    const auto writeStrings = [&w](const std::vector<std::string>& list) {
        w.WriteInt32(static_cast<int32_t>(list.size()));
        for (const std::string& s : list) w.WriteString(s);
    };
    w.WriteInt32(k_Version);
    w.WriteInt32(d.coins);
    w.WriteInt32(static_cast<int32_t>(d.consumables.size()));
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
    return w.TakeBytes();
}

}  // namespace trilane
