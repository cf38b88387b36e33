#include "game/progress/PlayerData.h"

#include <algorithm>
#include <filesystem>

#include "game/progress/SaveFormat.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace trilane {

std::unique_ptr<PlayerData> PlayerData::m_Instance;

static_assert(PlayerData::s_Version == SaveFormat::k_Version);

PlayerData* PlayerData::instance() { return m_Instance.get(); }

void PlayerData::Create() {
    if (!m_Instance) m_Instance = std::make_unique<PlayerData>();
    PlayerData& data = *m_Instance;
    data.WriteOwedSave();
    data.saveFile = Application::persistentDataPath() + "/save.bin";
    if (FileSystem::Exists(data.saveFile))
        data.Read();
    else
        NewSave();
    // Not saved here: the next save writes the new missions.
    data.CheckMissionsCount();
}

void PlayerData::NewSave() {
    if (!m_Instance) {
        Debug::LogError("PlayerData.NewSave called before PlayerData.Create");
        return;
    }
    m_Instance->ResetProgress();
    m_Instance->Save();
}

void PlayerData::DestroyInstance() { m_Instance.reset(); }

void PlayerData::ResetProgress() {
    characters.clear();
    themes.clear();
    missions.clear();
    characterAccessories.clear();
    consumables.clear();
    usedCharacter = 0;
    usedTheme = 0;
    usedAccessory = -1;
    coins = 0;
    premium = 0;
    // Every player owns this character and this theme from the start.
    characters.push_back("White Cat");
    themes.push_back("Day");
    ftueLevel = 0;
    rank = 0;
    CheckMissionsCount();
}

void PlayerData::Read() {
    WriteOwedSave();
    if (!FileSystem::Exists(saveFile)) {
        ResetProgress();
        Save();
        return;
    }
    std::vector<uint8_t> bytes;
    if (!FileSystem::ReadBytes(saveFile, bytes)) {
        RecoverFromDamage("it cannot be read");
        return;
    }
    SaveFormat::Result result = SaveFormat::Parse(bytes);
    if (!result.ok) {
        RecoverFromDamage(result.error.Describe());
        return;
    }
    SaveContents& contents = result.contents;
    if (contents.discarded) {
        Debug::LogWarning("The save file " + saveFile + " is of version " + std::to_string(contents.version) +
                          ", older than " + std::to_string(SaveFormat::k_OldestReadVersion) +
                          "; a new save is started");
        ResetProgress();
        Save();
        return;
    }
    if (contents.version > s_Version)
        Debug::LogWarning("The save file " + saveFile + " is of version " + std::to_string(contents.version) +
                          ", newer than this game's " + std::to_string(s_Version) +
                          "; what only the newer version knows is not kept by the next save");
    for (int32_t type : contents.droppedMissionTypes)
        Debug::LogWarning("The save file " + saveFile + " holds a mission of unknown type " + std::to_string(type) +
                          "; it is dropped");
    for (const std::string& adjustment : contents.adjustments)
        Debug::LogWarning("The save file " + saveFile + ": " + adjustment);
    Apply(std::move(contents));
}

void PlayerData::Apply(SaveContents&& c) {
    if (c.discarded) return;
    coins = c.coins;
    consumables.clear();
    for (const auto& [type, count] : c.consumables) consumables[type] = count;
    characters = std::move(c.characters);
    usedCharacter = c.usedCharacter;
    characterAccessories = std::move(c.characterAccessories);
    themes = std::move(c.themes);
    usedTheme = c.usedTheme;
    premium = c.premium;
    highscores = std::move(c.highscores);
    missions = std::move(c.missions);
    if (c.previousName) previousName = std::move(*c.previousName);
    if (c.licenceAccepted) licenceAccepted = *c.licenceAccepted;
    if (c.masterVolume) masterVolume = *c.masterVolume;
    if (c.musicVolume) musicVolume = *c.musicVolume;
    if (c.masterSFXVolume) masterSFXVolume = *c.masterSFXVolume;
    if (c.ftueLevel) ftueLevel = *c.ftueLevel;
    if (c.rank) rank = *c.rank;
}

std::string PlayerData::FreeDamagedName() const {
    const std::string base = saveFile + ".damaged";
    if (!FileSystem::Exists(base)) return base;
    for (int i = 1;; ++i) {
        std::string name = base + "." + std::to_string(i);
        if (!FileSystem::Exists(name)) return name;
    }
}

void PlayerData::RecoverFromDamage(const std::string& what) {
    // The damaged file is the only copy of the player's progress: it is moved aside whole before
    // the new save is written over its name, and an earlier damaged copy is never replaced.
    const std::string backup = FreeDamagedName();
    std::error_code ec;
    std::filesystem::rename(saveFile, backup, ec);
    if (ec) std::filesystem::copy_file(saveFile, backup, ec);
    if (ec) {
        Debug::LogError("The save file " + saveFile + " is damaged, " + what + ". It could not be kept as " + backup +
                        " (" + ec.message() + "); a new save is started.");
    } else {
        Debug::LogError("The save file " + saveFile + " is damaged, " + what + ". It is kept as " + backup +
                        "; a new save is started.");
    }
    ResetProgress();
    Save();
}

void PlayerData::Save() {
    if (!Engine::Get().inFrame()) {
        WriteFile();
        return;
    }
    m_SaveOwed = true;
    // One hook for the process; it writes whatever the instance of the moment owes.
    static const int endOfFrame = Engine::Get().AddHook(FrameStage::Render, [] {
        if (m_Instance) m_Instance->WriteOwedSave();
    });
    (void)endOfFrame;
}

void PlayerData::WriteOwedSave() {
    if (m_SaveOwed) WriteFile();
}

void PlayerData::WriteFile() {
    m_SaveOwed = false;
    ++m_FileWrites;
    const std::vector<uint8_t> bytes = SaveFormat::Encode(*this);
    FileSystem::WriteAtomic(saveFile, bytes.data(), bytes.size());
}

void PlayerData::Add(Consumable::ConsumableType type) {
    int32_t& count = consumables[type];
    count = Mathf::SaturatingAdd(count, 1);
    Save();
}

void PlayerData::Consume(Consumable::ConsumableType type) {
    auto it = consumables.find(type);
    if (it == consumables.end()) return;
    if (--it->second == 0) consumables.erase(it);
    Save();
}

void PlayerData::AddCharacter(const std::string& name) { characters.push_back(name); }
void PlayerData::AddTheme(const std::string& theme) { themes.push_back(theme); }
void PlayerData::AddAccessory(const std::string& name) { characterAccessories.push_back(name); }

void PlayerData::CheckMissionsCount() {
    while (missions.size() < k_MinMissionCount) AddMission();
}

void PlayerData::AddMission() {
    if (missions.size() >= k_MaxMissionCount) {
        Debug::LogWarning("PlayerData.AddMission: the player already holds " + std::to_string(missions.size()) +
                          " missions, the most there may be; no mission is added");
        return;
    }
    const int kind = Random::Range(0, static_cast<int>(MissionBase::MissionType::MAX));  // 0..4, both included
    auto mission = MissionBase::GetNewMissionFromType(static_cast<MissionBase::MissionType>(kind));
    mission->Created();
    missions.push_back(std::move(mission));
}

void PlayerData::StartRunMissions(TrackManager* manager) {
    for (auto& mission : missions) mission->RunStart(manager);
}

void PlayerData::UpdateMissions(TrackManager* manager) {
    for (auto& mission : missions) mission->Update(manager);
}

bool PlayerData::AnyMissionComplete() const {
    return std::any_of(missions.begin(), missions.end(), [](const auto& m) { return m->isComplete(); });
}

void PlayerData::ClaimMission(MissionBase* mission) {
    auto it = std::find_if(missions.begin(), missions.end(), [mission](const auto& m) { return m.get() == mission; });
    if (it == missions.end()) {
        Debug::LogError("ClaimMission: the mission is not one of the player's missions");
        return;
    }
    premium = Mathf::SaturatingAdd(premium, mission->reward);
    missions.erase(it);
    CheckMissionsCount();
    Save();
}

int PlayerData::GetScorePlace(int32_t score) const {
    const HighscoreEntry probe{"", score};
    int low = 0;
    int high = static_cast<int>(highscores.size()) - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const int order = highscores[static_cast<size_t>(middle)].CompareTo(probe);
        if (order == 0) return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return low;
}

void PlayerData::InsertScore(int32_t score, const std::string& name) {
    highscores.insert(highscores.begin() + GetScorePlace(score), HighscoreEntry{name, score});
    while (highscores.size() > k_MaxHighscoreCount) highscores.pop_back();
}

}  // namespace trilane
