/*
 * Holds the player's progress in one shared record and keeps the save file in step with it. Create
 * reads the file, or starts fresh progress when it holds none that can be used. Save on the shared
 * record marks a write as owed; the snapshot then goes to a background writer, whose outcomes are
 * reported in a later frame. Flush waits for that work, as on pause and before the record is
 * destroyed. While m_KeepFile is set nothing is written, so a file that could not be read or moved
 * aside stays as it is.
 */
#include "game/progress/PlayerData.h"

#include <algorithm>
#include <cassert>
#include <chrono>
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

// The record and the file format each name a version; the build stops if they differ.
static_assert(PlayerData::s_Version == SaveFormat::k_Version);

PlayerData* PlayerData::instance() { return m_Instance.get(); }

// May be called again: the existing record is kept and read anew, so pointers from instance() stay
// valid.
void PlayerData::Create() {
    if (!m_Instance) m_Instance = std::make_unique<PlayerData>();
    PlayerData& data = *m_Instance;
    // Goes out before saveFile is set, since SubmitSave writes to whatever path saveFile holds at
    // that moment.
    data.WriteOwedSave(true);
    data.saveFile = Application::persistentDataPath() + "/save.bin";
    data.ReserveSaveBuffers();
    // Read makes a new save when there is no file.
    data.Read();
    // Not saved here: the next save writes the new missions.
    data.CheckMissionsCount();
}

// Runs after saveFile is set, because two of the sizes come from its length. Later saves reuse
// this capacity and need no new memory while they fit in it.
void PlayerData::ReserveSaveBuffers() {
    for (std::vector<uint8_t>* buffer : {&m_Snapshot, &m_Submitted, &m_Candidate}) buffer->reserve(k_SaveBufferBytes);
    m_SubmittedPath.reserve(saveFile.size());
    m_Outcomes.reserve(k_OutcomesPerFrame);
    m_Writer.Reserve(saveFile.size(), k_SaveBufferBytes);
}

void PlayerData::NewSave() {
    if (!m_Instance) {
        Debug::LogError("PlayerData.NewSave called before PlayerData.Create");
        return;
    }
    m_Instance->ResetProgress();
    m_Instance->Save();
}

void PlayerData::DestroyInstance() {
    // A save put off behind a write still in flight is the player's progress too: it goes out
    // before the data does.
    FlushInstance();
    m_Instance.reset();
}

// Clears what was earned or bought. High scores, the previous name, the licence answer and the
// volumes are left as they are.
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
    characters.push_back(k_DefaultCharacter);
    // The defaults are the first entries, which is what the index 0 in usedCharacter and usedTheme
    // refers to.
    themes.push_back(k_DefaultTheme);
    ftueLevel = 0;
    rank = 0;
    CheckMissionsCount();
}

// Replaces the progress in memory with the file's. A missing file or one of a discarded version
// leads to a new save, a damaged one is moved aside first, and one that exists but cannot be read
// is left alone with saving turned off.
void PlayerData::Read() {
    // An owed save is newer than the file; reading first would bring back older progress.
    WriteOwedSave(true);
    ReportWrites();
    // Once the worker is done the file holds exactly the last snapshot it was given: reading that
    // copy spares the main thread the wait for the disk.
    const bool writing = !m_Writer.idle() && m_SubmittedPath == saveFile;
    // The worker may still be busy with another path; after this it is idle and the file can be
    // read.
    if (!writing) Flush();
    // The verdict and problems of an earlier read end here, so saving is possible again and a new
    // notice can be given.
    m_KeepFile = false;
    m_SaveProblem.clear();
    m_LastFailure.clear();
    m_NoticeTaken = false;
    std::vector<uint8_t> bytes;
    const FileSystem::ReadResult read =
        writing ? FileSystem::ReadResult{} : FileSystem::ReadBytes(saveFile, bytes, SaveFormat::k_MaxFileSize);
    // Copied, not moved: m_Submitted must go on matching the worker's last snapshot in case Read
    // runs again before the write ends.
    if (writing) bytes = m_Submitted;
    if (read.status == FileSystem::ReadStatus::Missing) {
        ResetProgress();
        Save();
        return;
    }
    // Missing was dealt with above, so a file is there and may hold good progress; it must not be
    // written over.
    if (!read) {
        KeepUnreadable(read.Describe());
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

// The fields from previousName on are optional: one that the contents do not hold keeps its
// present value.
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

// Gives the first free name: save.bin.damaged, then save.bin.damaged.1, save.bin.damaged.2 and so
// on.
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
    // The copy is tried only when the rename fails, and it sets ec anew, so the next test is true
    // only if both failed.
    if (ec) std::filesystem::copy_file(saveFile, backup, ec);
    if (ec) {
        // Saving now would write over the only copy.
        m_KeepFile = true;
        Debug::LogError("The save file " + saveFile + " is damaged, " + what + ". It could not be kept as " + backup +
                        " (" + ec.message() + "); it is left as it is and a new save is started in memory.");
        ReportProblem("The save file " + saveFile + " is damaged and could not be moved aside (" + ec.message() + ")");
    } else {
        Debug::LogError("The save file " + saveFile + " is damaged, " + what + ". It is kept as " + backup +
                        "; a new save is started.");
    }
    ResetProgress();
    // Does nothing when m_KeepFile was set above; otherwise the new save takes the old name.
    Save();
}

// Save is not called here, and m_KeepFile makes later calls return false until a new Read clears
// it.
void PlayerData::KeepUnreadable(const std::string& why) {
    m_KeepFile = true;
    Debug::LogError("The save file " + saveFile + " is there but " + why +
                    ". It is left as it is; progress is kept in memory only and is not saved.");
    ReportProblem("The save file " + saveFile + " is there but " + why);
    ResetProgress();
}

void PlayerData::ReportProblem(std::string problem) {
    // The first problem since the last Read is kept; later ones are often only its results.
    if (m_SaveProblem.empty()) m_SaveProblem = std::move(problem);
}

namespace {

// Adds the main-thread time from its construction to its end to a histogram of save times.
class SaveTimer {
public:
    explicit SaveTimer(FrameHistogram& into) : m_Into(into), m_Start(Clock::now()) {}
    // The time is added when the scope ends, so the braces around a timer decide what is measured.
    ~SaveTimer() { m_Into.Add(std::chrono::duration<double, std::micro>(Clock::now() - m_Start).count()); }
    SaveTimer(const SaveTimer&) = delete;
    SaveTimer& operator=(const SaveTimer&) = delete;

private:
    using Clock = std::chrono::steady_clock;
    FrameHistogram& m_Into;
    Clock::time_point m_Start;
};

}  // namespace

// Returns false when the file is being kept or the last reported write failed. For the shared
// record, true does not mean that the data is on disk yet.
bool PlayerData::Save() {
    if (m_KeepFile) return false;
    // Only the shared record leaves its writes to the worker; any other writes at once.
    if (this != m_Instance.get()) return WriteFile();
    AddHooks();
    // A flag, not a queue: several saves within one frame become one write holding the final
    // state.
    m_SaveOwed = true;
    // Taps reach the buttons between frames: such a save is handed over now, a frame's at its end.
    if (!Engine::Get().inFrame()) WriteOwedSave();
    // The write reports its own outcome at the next frame; until then a failing folder is taken
    // to fail again.
    return m_LastFailure.empty();
}

void PlayerData::AddHooks() {
    // One set for the process; each serves whatever the instance of the moment is.
    static const bool added = [] {
        Engine& engine = Engine::Get();
        // The hooks outlive any one record, so each checks that there is one.
        engine.AddHook(FrameStage::Input, [] {
            if (m_Instance) m_Instance->ReportWrites();
        });
        engine.AddHook(FrameStage::Render, [] {
            if (m_Instance) m_Instance->WriteOwedSave();
        });
        // The system may end a backgrounded app without another word.
        engine.AddPauseHook([](bool paused) {
            if (paused) FlushInstance();
        });
        return true;
    }();
    (void)added;
}

void PlayerData::FlushInstance() {
    if (m_Instance) m_Instance->Flush();
}

void PlayerData::Flush() {
    // A flush with nothing to write adds no sample to the save times, but outcomes are still
    // collected below.
    if (m_SaveOwed || !m_Writer.idle()) {
        SaveTimer timer(m_SaveMicros);
        if (m_SaveOwed) SubmitSave(true);
        m_Writer.Flush();
    }
    ReportWrites(true);
}

// Without wait the writer may decline the snapshot; the save then stays owed and is tried again
// later.
void PlayerData::WriteOwedSave(bool wait) {
    if (!m_SaveOwed) return;
    SaveTimer timer(m_SaveMicros);
    SubmitSave(wait);
}

// Returns false only when the file is being kept; true covers both a snapshot handed over and one
// still owed.
bool PlayerData::SubmitSave(bool wait) {
    if (m_KeepFile) {
        m_SaveOwed = false;
        return false;
    }
    SaveFormat::Encode(*this, m_Snapshot);
    // Copied before the hand-over but made m_Submitted only once the writer accepts it, because
    // Read uses m_Submitted in place of the file.
    m_Candidate.assign(m_Snapshot.begin(), m_Snapshot.end());
    const uint64_t ticket = wait ? m_Writer.Submit(saveFile, m_Snapshot) : m_Writer.TrySubmit(saveFile, m_Snapshot);
    // Not handed over: still owed, to the end of the next frame or a Flush.
    m_SaveOwed = ticket == 0;
    if (m_SaveOwed) {
        AddHooks();
        return true;
    }
    ++m_FileWrites;
    // Swapping keeps the reserved memory of both buffers in use.
    m_Submitted.swap(m_Candidate);
    m_SubmittedPath.assign(saveFile);
    return true;
}

bool PlayerData::WriteFile() {
    {
        SaveTimer timer(m_SaveMicros);
        if (!SubmitSave(true)) return false;
        // The save is written before this returns, so the result below is that of this write. The
        // timer's scope closes first and leaves the reporting out of the measured time.
        m_Writer.Flush();
    }
    ReportWrites(true);
    return m_LastFailure.empty();
}

void PlayerData::ReportWrites(bool wait) {
    m_Writer.TakeOutcomes(m_Outcomes, wait);
    for (const BackgroundWriter::Outcome& outcome : m_Outcomes) ReportWrite(outcome);
    m_Outcomes.clear();
}

// Logs changes, not repeats: the same error frame after frame is logged once, a different error
// again, and the first success after a failure once.
void PlayerData::ReportWrite(const BackgroundWriter::Outcome& outcome) {
    const FileSystem::WriteResult& written = outcome.result;
    if (written) {
        if (!m_LastFailure.empty()) Debug::Log("Progress is saved to " + outcome.path + " again");
        // m_SaveProblem stays set, so the player is still told of a failure that has since passed.
        m_LastFailure.clear();
        return;
    }
    if (written.error != m_LastFailure)
        Debug::LogError("Progress could not be saved to " + outcome.path + ": " + written.error);
    m_LastFailure = written.error;
    ReportProblem("Progress could not be saved to " + outcome.path + ": " + written.error);
}

// Gives its text once after each Read that is followed by a problem, and an empty view otherwise.
std::string_view PlayerData::TakeSaveNotice() {
    if (m_SaveProblem.empty() || m_NoticeTaken) return {};
    m_NoticeTaken = true;
    return m_KeepFile ? k_UnreadableSaveNotice : k_FailedSaveNotice;
}

// Both prices must be met at once; a price of 0 asks for nothing in that currency.
bool PlayerData::CanAfford(int cost, int premiumCost) const { return coins >= cost && premium >= premiumCost; }

bool PlayerData::Owns(const std::vector<std::string>& owned, const std::string& name) {
    return std::find(owned.begin(), owned.end(), name) != owned.end();
}

// Looks up with find, because operator[] would add an entry with count 0 for a type not held.
int32_t PlayerData::HeldCount(ConsumableType type) const {
    auto it = consumables.find(type);
    return it == consumables.end() ? 0 : it->second;
}

void PlayerData::Add(ConsumableType type) {
    int32_t& count = consumables[type];
    // Stops at the largest 32-bit value instead of wrapping to a negative count.
    count = Mathf::SaturatingAdd(count, 1);
    Save();
}

void PlayerData::Consume(ConsumableType type) {
    auto it = consumables.find(type);
    if (it == consumables.end()) return;
    // Using the last one removes the entry, so no zero counts are left in the stock. A type that
    // is not held changes nothing and saves nothing.
    if (--it->second <= 0) consumables.erase(it);
    Save();
}

// The result refers to an element of characters and is good only until that list changes.
const std::string& PlayerData::ChooseUsableCharacter(const ContentCheck& mayHave) {
    const int32_t before = usedCharacter;
    const std::string& name = ChooseUsable(characters, usedCharacter, k_DefaultCharacter, "character", mayHave);
    // The accessory belonged to the character that was chosen before.
    if (usedCharacter != before) usedAccessory = -1;
    return name;
}

const std::string& PlayerData::ChooseUsableTheme(const ContentCheck& mayHave) {
    return ChooseUsable(themes, usedTheme, k_DefaultTheme, "theme", mayHave);
}

// Tries in turn the present choice, the first owned item that mayHave accepts, and the fallback,
// which is added to the list if not owned. The fallback is returned even when mayHave refuses it,
// so the caller always gets a name.
const std::string& PlayerData::ChooseUsable(std::vector<std::string>& owned, int32_t& used, const char* fallback,
                                            const char* what, const ContentCheck& mayHave) {
    const bool inRange = used >= 0 && static_cast<size_t>(used) < owned.size();
    if (inRange && mayHave(owned[static_cast<size_t>(used)])) return owned[static_cast<size_t>(used)];
    // Counted before the fallback may be added, so that the warning gives the true number: with
    // used at 5 and two owned it says "number 5 is not among the 2 owned".
    const size_t ownedBefore = owned.size();
    auto pick = std::find_if(owned.begin(), owned.end(), mayHave);
    if (pick == owned.end()) pick = std::find(owned.begin(), owned.end(), fallback);
    if (pick == owned.end()) pick = owned.insert(owned.end(), fallback);
    const auto index = static_cast<int32_t>(pick - owned.begin());
    // A choice that cannot move (the fallback itself is missing) is left quietly: the loadout
    // asks again every frame while it waits.
    if (index == used) return *pick;
    // Built before used changes, since it names the old choice.
    const std::string problem =
        inRange ? "\"" + owned[static_cast<size_t>(used)] + "\" is not available"
                : "number " + std::to_string(used) + " is not among the " + std::to_string(ownedBefore) + " owned";
    Debug::LogWarning(std::string("The chosen ") + what + " " + problem + "; \"" + *pick + "\" is chosen instead");
    used = index;
    return *pick;
}

// None of these three saves or looks for duplicates; Owns tells whether a name is already in a
// list.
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
    // Each kind in this range has a class, so the pointer below is not null. Kinds may repeat
    // among the held missions.
    const int kind = Random::Range(0, static_cast<int>(MissionBase::MissionType::MAX));  // 0..4, both included
    auto mission = MissionBase::GetNewMissionFromType(static_cast<MissionBase::MissionType>(kind));
    // Sets the target and reward, which are both 0 on a fresh mission.
    mission->Created();
    missions.push_back(std::move(mission));
}

// Comes before the run's first UpdateMissions, as some missions reset here what they measure from.
void PlayerData::StartRunMissions(MissionRun* run) {
    assert(run);
    for (auto& mission : missions) mission->RunStart(run);
}

void PlayerData::UpdateMissions(MissionRun* run) {
    assert(run);
    for (auto& mission : missions) mission->Update(run);
}

bool PlayerData::AnyMissionComplete() const {
    return std::any_of(missions.begin(), missions.end(), [](const auto& m) { return m->isComplete(); });
}

void PlayerData::ClaimMission(MissionBase* mission) {
    // Only addresses are compared, so a null or outdated pointer is refused without being read.
    auto it = std::find_if(missions.begin(), missions.end(), [mission](const auto& m) { return m.get() == mission; });
    if (it == missions.end()) {
        Debug::LogError("ClaimMission: the mission is not one of the player's missions");
        return;
    }
    // The reward is read before erase, which destroys the mission.
    premium = Mathf::SaturatingAdd(premium, mission->reward);
    missions.erase(it);
    CheckMissionsCount();
    Save();
}

// A binary search that needs highscores sorted best first. With 900, 700, 500 a score of 600 gives
// 2, and 700 gives 1, the place of its equal. An empty table gives 0, and a score below all others
// gives the table's size.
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

// Inserting at the found place keeps the table sorted. In a full table the lowest entry drops off,
// which may be the new one. Nothing is saved here.
void PlayerData::InsertScore(int32_t score, const std::string& name) {
    highscores.insert(highscores.begin() + GetScorePlace(score), HighscoreEntry{name, score});
    while (highscores.size() > k_MaxHighscoreCount) highscores.pop_back();
}

}  // namespace trilane
