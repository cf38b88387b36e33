#pragma once
// The single record of everything the player owns and has achieved, and its save file.
//
// One process-wide instance, created by the first Create() (at start-up, by the GameManager)
// and never destroyed. Every change that must survive is followed by Save(), which rewrites the
// whole of save.bin in the persistent data folder through a temporary file, so that a crash
// mid-save leaves the previous file whole.
//
// Threading: the record is main thread only. Saving serialises the record on the main thread
// (microseconds) and hands the bytes to the record's BackgroundWriter, whose worker thread
// flushes and renames the file (milliseconds) with its own copy of the bytes and the path; it
// never touches the record. Writes happen in order and only the latest snapshot not yet started
// is written. Their outcomes come back to the main thread at the start of the next frame, or in
// Flush. Flush waits for the worker: the backend flushes on quit, and the engine's pause hook
// before the app goes to the background. Create and Read never read a file the worker is still
// writing: they read the copy of the snapshot it was given, which is what the file will hold, or
// else wait for the worker.
//
// A damaged save.bin (cut short, an impossible count, text that is not UTF-8) is logged as an
// error naming the record and byte offset, kept beside the save as "save.bin.damaged" (or
// ".damaged.1", ".damaged.2", ... when that name is taken), and the player starts from a new save.
// A readable file with lists longer than the k_Max... limits, or values out of range, is read
// within them instead, each change logged as a warning, so the rest of the progress is kept (see
// SaveFormat::Parse).
//
// A save.bin that is there but cannot be read for a reason other than its bytes (no permission,
// an I/O error, a directory or FIFO in its place, far too large) is not damaged: it is left where
// it is and never written over. The player then plays from a new save held in memory only. That
// and a save that fails (a read-only folder, a full disk) are logged with their reason and make
// saveProblem() non-empty; the screens tell the player once (TakeSaveNotice).
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/ConsumableType.h"
#include "game/progress/HighscoreEntry.h"
#include "game/progress/MissionBase.h"
#include "platform/core/BackgroundWriter.h"
#include "platform/core/FrameHistogram.h"

namespace trilane {

struct SaveContents;
class MissionRun;

class PlayerData {
public:
    // Current file version.
    static constexpr int32_t s_Version = 10;
    // Missions held after a new save, a load and a claim.
    static constexpr size_t k_MinMissionCount = 2;
    static constexpr size_t k_MaxHighscoreCount = 14;
    // The most each list holds. Content ships 3 characters, 2 themes and 4 power-up kinds, and a
    // player holds 2 missions plus one per mission ad watched; the limits stand far above what the
    // content could ever offer, so that a save file cannot make the game hold more than that
    // (SaveFormat keeps the first ones of a longer list).
    static constexpr size_t k_MaxConsumableKinds = 256;
    static constexpr size_t k_MaxCharacterCount = 256;
    static constexpr size_t k_MaxAccessoryCount = 1024;
    static constexpr size_t k_MaxThemeCount = 256;
    static constexpr size_t k_MaxMissionCount = 64;
    // A volume that was never set.
    static constexpr float k_UnsetVolume = std::numeric_limits<float>::lowest();
    // What every player owns from the start.
    static constexpr const char* k_DefaultCharacter = "White Cat";
    static constexpr const char* k_DefaultTheme = "Day";

    std::string saveFile;  // full path of save.bin; set by Create
    int32_t coins = 0;
    int32_t premium = 0;
    // Power-ups held; a type with no items has no entry.
    std::map<ConsumableType, int32_t> consumables;
    std::vector<std::string> characters;
    int32_t usedCharacter = 0;  // index into characters
    // Index of the selected accessory of the selected character, -1 for none. Not saved: after
    // a restart the character wears no accessory until one is chosen again.
    int32_t usedAccessory = -1;
    std::vector<std::string> characterAccessories;  // "Character:Accessory"
    std::vector<std::string> themes;
    int32_t usedTheme = 0;                   // index into themes
    std::vector<HighscoreEntry> highscores;  // best first, at most k_MaxHighscoreCount
    std::vector<std::unique_ptr<MissionBase>> missions;
    std::string previousName = "Pelmory";  // offered as the next high-score name
    bool licenceAccepted = false;
    float masterVolume = k_UnsetVolume;  // mixer units
    float musicVolume = k_UnsetVolume;
    float masterSFXVolume = k_UnsetVolume;
    // 0 new player, 1 pressed start on the title screen, 2 started a run from the loadout.
    int32_t ftueLevel = 0;
    // How many 300-metre marks the player has passed in one run at best.
    int32_t rank = 0;

    PlayerData() = default;
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // Null until the first Create().
    static PlayerData* instance();
    // Creates the instance if needed, points it at <persistent data>/save.bin and loads that
    // file (or makes a new save when there is none), then tops the missions up to two without
    // saving. Each call reloads the file into the same instance, replacing unsaved changes. The
    // new save is written by the worker: Flush before reading the file.
    static void Create();
    // Resets the instance's progress to a new game and saves. Keeps the high scores,
    // previousName, licenceAccepted and the volumes.
    static void NewSave();
    // Tests only: forgets the instance so the next Create() starts from construction values.
    static void DestroyInstance();

    // Loads saveFile into this record. A file older than version 6, or no file, is replaced by a
    // new save. Stock entries with no items (a count of 0 or less) are dropped with a warning;
    // entries of kinds this game does not know are kept as they are, so that the next save
    // writes them back.
    void Read();
    // Writes this record to saveFile, replacing it whole (through a symbolic link, to the file it
    // names). The instance leaves the writing to its worker: a save outside a frame (a tap between
    // frames) is handed over at once; during a frame the requests are gathered into one snapshot
    // as the frame ends, so a frame hands over at most one however often it asks, and a snapshot
    // still waiting for the worker is replaced by a later one. Flush waits for the file. A record
    // other than instance() (tools, tests) writes the file before Save returns.
    //
    // False when nothing was or will be written: the save failed (logged, the first time for each
    // reason), or the file is one that could not be read and is kept as it is. A write left to the
    // worker gives true unless the last write failed; its own outcome is reported as that of any
    // write is (the log, saveProblem, the notice) at the start of the next frame, or by Flush.
    bool Save();
    // Hands over what a frame still owes, waits until the worker has written everything it was
    // given, and reports the outcomes. Cheap when there is nothing to write.
    void Flush();
    // Flushes the instance, if there is one: on quit and before the app goes to the background.
    static void FlushInstance();
    // Snapshots this record handed to its writer, or wrote at once (tests and diagnostics); a
    // snapshot the worker dropped for a later one counts too.
    int fileWrites() const { return m_FileWrites; }
    // No write of this record is waiting for the worker or in its hands.
    bool writerIdle() const { return m_Writer.idle(); }
    // Main-thread time of each save, in microseconds: the snapshot and hand-over of a write left to
    // the worker, the whole of a write made at once, and a Flush that had to wait.
    const FrameHistogram& saveMainThreadMicros() const { return m_SaveMicros; }

    // Why the player's progress is not being kept: the first failure since the file was loaded
    // ("The save file ... cannot be read (Permission denied)", "... cannot create ...: Read-only
    // file system"); "" while every save has worked.
    const std::string& saveProblem() const { return m_SaveProblem; }
    // The line the player is shown about saveProblem(), the first time it is asked for after a
    // problem arose; "" on every other call and while there is no problem.
    std::string_view TakeSaveNotice();
    static constexpr std::string_view k_UnreadableSaveNotice =
        "Your saved progress can't be read,\nso this session won't be saved.";
    static constexpr std::string_view k_FailedSaveNotice = "Your progress can't be saved\non this device right now.";
    // Copies what a parsed file holds: each record its version has; the others keep their
    // current values. Lists that are read are replaced.
    void Apply(SaveContents&& contents);

    // Whether the player can pay both prices; a price of 0 or less asks nothing.
    bool CanAfford(int cost, int premiumCost) const;
    // Whether an owned list (characters, themes, accessories) holds name.
    static bool Owns(const std::vector<std::string>& owned, const std::string& name);
    // How many of type the player holds; 0 when the stock has no entry for it.
    int32_t HeldCount(ConsumableType type) const;
    // One more of type; saves.
    void Add(ConsumableType type);
    // One fewer of type, removing the entry at 0; saves. Nothing happens (and nothing is
    // written) when the player holds none.
    void Consume(ConsumableType type);
    // Whether content of that name (a character or a theme) can be used, or may still be loaded.
    using ContentCheck = std::function<bool(const std::string&)>;
    // Keep usedCharacter (usedTheme) on an owned character (theme) that mayHave accepts: when
    // the index is out of range or names one that mayHave rejects, the choice moves to the first
    // owned one it accepts, or else to k_DefaultCharacter (k_DefaultTheme), which is owned again
    // if the list had lost it. A moved choice is logged as a warning; a character that moves
    // also takes off its accessory (usedAccessory -1). Nothing owned is removed, since content
    // that fails to load now may load later; nothing is saved. Returns the name now chosen.
    const std::string& ChooseUsableCharacter(const ContentCheck& mayHave);
    const std::string& ChooseUsableTheme(const ContentCheck& mayHave);

    // Append without checking for duplicates; the caller saves.
    void AddCharacter(const std::string& name);
    void AddTheme(const std::string& theme);
    void AddAccessory(const std::string& name);

    // Tops the missions up to k_MinMissionCount with new random ones.
    void CheckMissionsCount();
    // Appends one new random mission of any kind; at k_MaxMissionCount it logs a warning and adds
    // nothing.
    void AddMission();
    bool AnyMissionComplete() const;
    // Every held mission's RunStart with the run that begins.
    void StartRunMissions(MissionRun* run);
    // Every held mission's Update, once per frame while the run advances.
    void UpdateMissions(MissionRun* run);
    // Pays mission's reward, replaces it by a new random one and saves. mission must be one of
    // missions (it is destroyed); anything else is logged and ignored.
    void ClaimMission(MissionBase* mission);

    // Index at which score would enter the high-score table: after all higher scores, before all
    // lower ones; among equal scores wherever the halving search meets one.
    int GetScorePlace(int32_t score) const;
    // Enters a high score at its place and drops the rows past k_MaxHighscoreCount. Does not save.
    void InsertScore(int32_t score, const std::string& name);

private:
    static const std::string& ChooseUsable(std::vector<std::string>& owned, int32_t& used, const char* fallback,
                                           const char* what, const ContentCheck& mayHave);
    void ResetProgress();
    // Snapshots the record and hands it to the writer; false when the file is not ours to write.
    // Unless asked to wait, a writer busy at that instant leaves the save owed to the next frame.
    bool SubmitSave(bool wait);
    // Writes the file now (by the worker, waiting for it), reporting a failure; false when nothing
    // was written.
    bool WriteFile();
    // Hands the writer a snapshot if a frame asked for one since the last; unless asked to wait,
    // a writer busy at that instant leaves it owed.
    void WriteOwedSave(bool wait = false);
    // Room for a save and its outcome in every buffer it passes through, so that a save in a run
    // frame allocates nothing. A save of today's content is well under 1 KiB.
    void ReserveSaveBuffers();
    static constexpr size_t k_SaveBufferBytes = 16 * 1024;
    static constexpr size_t k_OutcomesPerFrame = 8;
    // Logs and records the outcomes of the writes the worker finished.
    void ReportWrites(bool wait = false);
    void ReportWrite(const BackgroundWriter::Outcome& outcome);
    // Registers, once per process, the frame and pause hooks that serve the instance's saves.
    static void AddHooks();
    // Moves the damaged file aside and starts a new save.
    void RecoverFromDamage(const std::string& what);
    std::string FreeDamagedName() const;
    // Leaves saveFile untouched for the rest of the session and starts a new save in memory.
    void KeepUnreadable(const std::string& why);
    void ReportProblem(std::string problem);

    bool m_KeepFile = false;  // saveFile is not ours to write over
    std::string m_SaveProblem;
    std::string m_LastFailure;  // the last save failure logged, so a repeat is not logged again
    bool m_NoticeTaken = false;

    bool m_SaveOwed = false;
    int m_FileWrites = 0;
    FrameHistogram m_SaveMicros;
    std::vector<uint8_t> m_Snapshot;  // reused, so that a save in a run frame does not allocate
    std::vector<BackgroundWriter::Outcome> m_Outcomes;
    // The last snapshot handed over, and its path: what the file will hold once the worker is done.
    std::vector<uint8_t> m_Submitted;
    std::vector<uint8_t> m_Candidate;  // the snapshot being handed over, until the writer takes it
    std::string m_SubmittedPath;
    // Last: destroyed first, so that its worker is done before the rest of the record goes.
    BackgroundWriter m_Writer;

    static std::unique_ptr<PlayerData> m_Instance;
};

}  // namespace trilane
