#pragma once
// A replay: what the input back ends delivered to the game, frame by frame, so that a session can
// be played again exactly. Recorded are the interface pointer's presses, moves and releases,
// typed text, Backspace and Enter (as EventSystem receives them, before the frame), and each
// frame's touches and keys as the input stage settles them; also the frames' steps when they were
// not fixed. Played back, the same calls and touches reach the game on the same frames, and live
// input is ignored meanwhile.
//
// The file (little-endian, numbers as LEB128 varints, signed ones zig-zagged): "TRLNTAPE", the
// format version (one byte), the build id, the header's fields, the records (a frame delta, a
// kind, its payload), an end record with the frame count, and an FNV-1a 64 checksum of all
// before it. A file from another format or build is refused with a message naming both; a file
// that is damaged anywhere (checksum, a field out of range, cut short) is refused whole, so
// nothing of it is played.
//
// Recording appends to a buffer reserved up front: a frame costs no allocation until the
// reserve is used up. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace trilane {

class TouchTracker;

class InputTape {
public:
    static constexpr uint8_t k_FormatVersion = 1;
    // Bytes reserved for a recording: hours of play at 30 frames a second.
    static constexpr size_t k_DefaultReserve = size_t{4} << 20;
    static constexpr size_t k_MaxFileSize = size_t{64} << 20;

    struct Header {
        std::string buildId;            // the build that recorded it (BuildId())
        int32_t seed = -1;              // the track seed of the first run
        bool seedEachRun = false;       // each run after the first a seed of its own (see app/ReplaySession.h)
        uint8_t modifier = 0;           // the challenge of the first run (the game's own numbering)
        int32_t dayOfYear = 1;          // the local day the recording began, 1 to 366 (the week's track)
        float dt = 0;                   // the fixed step, seconds; 0 when each frame's step is recorded
        int32_t width = 0, height = 0;  // screen pixels
    };

    // This program's build: its version and a hash of the sources it was built from.
    static const char* BuildId();

    static InputTape& Get();

    // Drops what was recorded or loaded and starts recording from the next frame.
    void StartRecording(const Header& header, size_t reserve = k_DefaultReserve);
    // Stops recording or playing; what was recorded is kept for Save and Replay.
    void Stop();
    // The recording as file bytes.
    std::vector<uint8_t> Encode() const;
    // Writes Encode() to path; false with a message when it cannot.
    bool Save(const std::string& path, std::string& error) const;

    // Checks the bytes whole and, when sound, keeps them for playing; otherwise says why and
    // keeps nothing.
    bool Decode(const std::vector<uint8_t>& bytes, std::string& error);
    // The file bytes of a tape of this build and format holding body (the header's fields and
    // the records), with its checksum: how the fuzz target reaches past the framing.
    static std::vector<uint8_t> Frame(const uint8_t* body, size_t size);
    bool Load(const std::string& path, std::string& error);
    // Plays what was decoded (or just recorded) from its first frame.
    void StartPlaying();

    bool recording() const { return m_Mode == Mode::Recording; }
    bool playing() const { return m_Mode == Mode::Playing; }
    // Playing, and every recorded frame has been played.
    bool finished() const { return playing() && m_Frame >= m_Frames; }
    const Header& header() const { return m_Header; }
    // The modifier is known only once the first run starts.
    void SetModifier(uint8_t modifier) { m_Header.modifier = modifier; }
    uint32_t frames() const { return m_Frames; }
    size_t bytes() const { return m_Records.size(); }

    // ---- the hooks
    // The backend, before it steps a frame: records the step (when it varies), or while playing
    // hands the frame's interface calls to EventSystem and gives the recorded step.
    void BeforeFrame(float& dt, float& realtime);
    // EventSystem's entry points; false while playing and the call is live (to be ignored).
    enum class Ui : uint8_t { Down = 1, Move, Up, Text, Backspace, Submit };
    bool NoteUi(Ui op, Vector2 position, std::string_view text = {});
    // The input stage, after the tracker settled: records its touches and keys, or while playing
    // puts the recorded ones in their place.
    void InputStage(TouchTracker& tracker, unsigned& keysDown);

private:
    enum class Mode : uint8_t { Off, Recording, Playing };
    enum class Kind : uint8_t { End = 0, Step = 7, Touches = 8, Keys = 9 };
    void Mark(uint8_t kind);
    // The record at the cursor: whether it belongs to the frame being played, its kind, and
    // where its payload starts.
    struct Next {
        bool ofFrame = false;
        uint8_t kind = 0;
        size_t payload = 0;
    };
    Next Peek() const;

    Mode m_Mode = Mode::Off;
    Header m_Header;
    std::vector<uint8_t> m_Records;  // from the first record up to (not with) the end record
    uint32_t m_Frames = 0;           // frames recorded, or in the decoded tape
    uint32_t m_Frame = 0;            // frames seen so far
    uint32_t m_LastMarkFrame = 0;    // frame of the last record written or played
    uint32_t m_RecordsEndFrame = 0;  // frame of the last record in m_Records
    size_t m_Cursor = 0;             // playing: next record
    bool m_Feeding = false;          // playing: the tape itself is calling EventSystem
    float m_FixedClock = 0;          // playing a fixed-step tape: the time since its start
};

}  // namespace trilane
