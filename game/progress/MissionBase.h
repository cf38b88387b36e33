#pragma once
// A standing goal the player works on across runs (run a distance, jump barriers, ...), paid in
// premium currency when claimed. Missions are plain objects owned by PlayerData::missions and
// live in the save file as their type code followed by Serialize's three fields.
//
// During a run, RunStart and Update measure progress from the run under way.
#include <cstdint>
#include <memory>
#include <string>

namespace trilane {

class BinaryReader;
class BinaryWriter;
class MissionRun;

class MissionBase {
public:
    // Stored in the save file: the numbers are fixed.
    enum class MissionType : int32_t {
        SINGLE_RUN = 0,
        PICKUP = 1,
        OBSTACLE_JUMP = 2,
        SLIDING = 3,
        MULTIPLIER = 4,
        MAX = 5,  // number of kinds, no class
    };

    // Amount done: metres, coins, barriers or multiplier, by kind. Keeps counting past max.
    float progress = 0;
    // Target amount.
    float max = 0;
    // Premium currency paid when claimed (1 to 4 for a mission made by Created).
    int32_t reward = 0;

    virtual ~MissionBase() = default;

    bool isComplete() const { return progress / max >= 1; }

    // Whether the kind is shown with a progress bar.
    virtual bool HaveProgressBar() const { return true; }
    // Draws a new target and its reward (index i in 0..3 gives targets[i] and reward i + 1)
    // from the shared random generator; progress 0.
    virtual void Created() = 0;
    virtual MissionType GetMissionType() const = 0;
    // The row text of the missions panel.
    virtual std::string GetMissionDesc() const = 0;
    // When a run begins (not when it resumes after a second chance). run is never null.
    virtual void RunStart(MissionRun* run) = 0;
    // Every frame in which the run advances. No allocation: it runs per frame.
    virtual void Update(MissionRun* run) = 0;

    // progress float32, max float32, reward int32.
    void Serialize(BinaryWriter& writer) const;
    void Deserialize(BinaryReader& reader);
    // Reads past the fields of a mission whose kind is unknown.
    static void SkipSerialized(BinaryReader& reader);
    // Bytes Serialize writes.
    static constexpr size_t k_SerializedSize = 12;

    // A fresh mission of the kind with zero fields, or null for a code outside 0..4.
    // Created() is not called.
    static std::unique_ptr<MissionBase> GetNewMissionFromType(MissionType type);

protected:
    // Sets max and reward from a kind's four targets.
    void PickTarget(const float (&targets)[4]);
    // A float shown "as integer": truncated toward zero into 32 bits; NaN and values out of
    // range give INT32_MIN.
    static int32_t AsInteger(float value);
    // The shortest text that reads back as the same float ("1000", "2.5", "1E+07").
    static std::string FloatText(float value);
};

}  // namespace trilane
