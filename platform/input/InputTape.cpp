/*
 * Turns a session's input into a compact byte tape and feeds that tape back frame by frame. While
 * recording, BeforeFrame, NoteUi and InputStage append records through Mark; while playing,
 * BeforeFrame consumes the frame's interface and step records and InputStage consumes what is left
 * of that frame. InputStage alone advances m_Frame, so it has to run once a frame, after
 * BeforeFrame, in both modes. Encode and Decode carry header and records to and from file bytes.
 * Playback does not check its reads again, because Decode has already walked the records of a
 * loaded tape.
 */
#include "platform/input/InputTape.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/input/InputSystem.h"
#include "platform/input/TouchTracker.h"
#include "platform/ui/EventSystem.h"

namespace trilane {

extern const char* const g_TrilaneBuildId;

namespace {

constexpr char k_Magic[8] = {'T', 'R', 'L', 'N', 'T', 'A', 'P', 'E'};
// Decode checks these caps before it uses a length or size. k_MaxText also cuts text while
// recording, so a recorded text stays within what SkipPayload accepts.
constexpr size_t k_MaxBuildId = 256;
constexpr size_t k_MaxText = 256;
constexpr int k_MaxSide = 16384;
// Ui and Kind share the one kind byte: interface calls take 1 to 6, Kind takes 0 and 7 to 9. One
// more Ui value would collide with Kind::Step.
constexpr uint8_t k_LastUi = static_cast<uint8_t>(InputTape::Ui::Submit);

uint64_t Fnv1a(const uint8_t* data, size_t size) {
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

// Low seven bits go first, and the top bit is set on each byte but the last. 300 gives 0xAC (0x2C
// with 0x80 set), then 300 >> 7 = 2 as 0x02. Values below 128, 0 included, take one byte.
void PutVarint(std::vector<uint8_t>& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

// Folds the sign into the lowest bit so that small negatives stay short: 0, -1, 1, -2 become 0, 1,
// 2, 3. Written as a plain 64-bit varint, -1 would take ten bytes.
void PutSigned(std::vector<uint8_t>& out, int64_t value) {
    PutVarint(out, (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

// Stores the exact bits, so playback gets the identical value with no rounding. Shifting fixes the
// byte order whatever the host's: 1.0f (0x3F800000) is written 00 00 80 3F.
void PutFloat(std::vector<uint8_t>& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void PutBytes(std::vector<uint8_t>& out, std::string_view text) {
    PutVarint(out, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

// Reads what Put* wrote; any read past the end or out of range makes it fail for good.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    bool ok() const { return m_Ok; }
    size_t at() const { return m_At; }
    bool atEnd() const { return m_At >= m_Size; }

    uint8_t Byte() {
        if (!Need(1)) return 0;
        return m_Data[m_At++];
    }
    uint64_t Varint() {
        uint64_t value = 0;
        // Shifts 0 to 63 allow ten bytes, enough for 64 bits; a tenth byte that still asks for
        // more is a failure. Past the end Byte gives 0, which ends the loop, so callers learn of
        // it from ok() and not from the value.
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = Byte();
            value |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return value;
        }
        return Fail();
    }
    int64_t Signed() {
        const uint64_t z = Varint();
        return static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
    }
    // A varint that must lie in [lo, hi].
    uint64_t Within(uint64_t lo, uint64_t hi) {
        const uint64_t v = Varint();
        // The 0 returned on failure may itself lie outside [lo, hi], so ok() must be checked
        // before the result is relied on.
        return v >= lo && v <= hi ? v : Fail();
    }
    float Float(bool mayBeZero = true) {
        if (!Need(4)) return 0;
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(m_Data[m_At++]) << (8 * i);
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // A refused value is still returned; what marks it as bad is ok() turning false.
        if (!std::isfinite(value) || (!mayBeZero && value <= 0)) Fail();
        return value;
    }
    // The view points into the reader's own buffer and holds only while those bytes stay in place;
    // Decode copies the build id out for that reason.
    std::string_view Bytes(size_t max) {
        const size_t size = Within(0, max);
        if (!Need(size)) return {};
        const std::string_view text(reinterpret_cast<const char*>(m_Data + m_At), size);
        m_At += size;
        return text;
    }
    // Jumping to the end as well as clearing m_Ok makes atEnd() true and later reads fail in Need,
    // so callers can read several fields and check once.
    uint64_t Fail() {
        m_Ok = false;
        m_At = m_Size;
        return 0;
    }

private:
    bool Need(size_t n) {
        // m_At never passes m_Size, so the subtraction cannot wrap, whereas m_At + n could for a
        // huge n.
        if (m_Ok && m_Size - m_At >= n) return true;
        Fail();
        return false;
    }
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_At = 0;
    bool m_Ok = true;
};

bool IsUi(uint8_t kind) { return kind >= 1 && kind <= k_LastUi; }

// One record's payload, read (and so checked) without acting on it.
void SkipPayload(Reader& in, uint8_t kind) {
    switch (kind) {
        case 1:
        case 2:
        case 3:
            in.Float();
            in.Float();
            return;
        case 4:
            in.Bytes(k_MaxText);
            return;
        case 5:
        case 6:
            return;
        case 7:
            // The step must be above zero; the clock reading after it need only be finite.
            in.Float(false);
            in.Float();
            return;
        case 8: {
            // InputStage reads this count unchecked into an array of k_MaxTouches, so this limit
            // is what keeps it within bounds.
            const uint64_t count = in.Within(1, TouchTracker::k_MaxTouches);
            for (uint64_t i = 0; i < count && in.ok(); ++i) {
                if ((in.Byte() >> 4) > static_cast<uint8_t>(TouchPhase::Canceled)) in.Fail();
                for (int f = 0; f < 4; ++f) in.Float();
            }
            return;
        }
        case 9:
            in.Within(1, UINT32_MAX);
            return;
        default:
            in.Fail();
    }
}

}  // namespace

const char* InputTape::BuildId() { return g_TrilaneBuildId; }

std::vector<uint8_t> InputTape::Frame(const uint8_t* body, size_t size) {
    std::vector<uint8_t> out(std::begin(k_Magic), std::end(k_Magic));
    out.push_back(k_FormatVersion);
    PutBytes(out, BuildId());
    // The build id is already written, so body starts at the seed and must bring its own end
    // record.
    out.insert(out.end(), body, body + size);
    const uint64_t sum = Fnv1a(out.data(), out.size());
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(sum >> (8 * i)));
    return out;
}

InputTape& InputTape::Get() {
    static InputTape tape;
    return tape;
}

void InputTape::StartRecording(const Header& header, size_t reserve) {
    m_Header = header;
    m_Records.clear();
    m_Records.reserve(reserve);
    m_Frames = m_Frame = m_LastMarkFrame = m_RecordsEndFrame = 0;
    m_Cursor = 0;
    m_Mode = Mode::Recording;
    // Frames are counted by the input stage, which must run from the first frame on.
    InputSystem::Get();
}

void InputTape::Stop() {
    // Only a recording sets the total here. Stopping playback leaves m_Frames alone, so the tape
    // can be played again from the start.
    if (m_Mode == Mode::Recording) m_Frames = m_Frame;
    m_Mode = Mode::Off;
}

// Writes the frame as a distance from the previous record: records on frames 0, 0 and 5 get deltas
// 0, 0 and 5. The caller must append the payload directly afterwards.
void InputTape::Mark(uint8_t kind) {
    PutVarint(m_Records, m_Frame - m_LastMarkFrame);
    m_LastMarkFrame = m_RecordsEndFrame = m_Frame;
    m_Records.push_back(kind);
}

std::vector<uint8_t> InputTape::Encode() const {
    std::vector<uint8_t> out(std::begin(k_Magic), std::end(k_Magic));
    out.push_back(k_FormatVersion);
    PutBytes(out, m_Header.buildId);
    PutSigned(out, m_Header.seed);
    out.push_back(m_Header.seedEachRun ? 1 : 0);
    out.push_back(m_Header.modifier);
    PutVarint(out, static_cast<uint64_t>(m_Header.dayOfYear));
    PutFloat(out, m_Header.dt);
    PutVarint(out, static_cast<uint64_t>(m_Header.width));
    PutVarint(out, static_cast<uint64_t>(m_Header.height));
    out.insert(out.end(), m_Records.begin(), m_Records.end());
    // Encoding is possible in mid-recording, when m_Frames is not yet set and m_Frame holds the
    // count.
    const uint32_t frames = m_Mode == Mode::Recording ? m_Frame : m_Frames;
    // The end record's delta covers the quiet frames after the last record: with 100 frames and
    // the last record on frame 40 it is 60, and Decode's running sum comes back to 100. The min
    // keeps the unsigned difference from wrapping.
    PutVarint(out, frames - std::min(frames, m_RecordsEndFrame));
    out.push_back(static_cast<uint8_t>(Kind::End));
    const uint64_t sum = Fnv1a(out.data(), out.size());
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(sum >> (8 * i)));
    return out;
}

bool InputTape::Save(const std::string& path, std::string& error) const {
    const std::vector<uint8_t> bytes = Encode();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes, so the test below also sees a write that fails late. A failed open sets the
    // same state and needs no test of its own.
    file.close();
    if (file) return true;
    error = "could not write the replay to " + path;
    return false;
}

bool InputTape::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open the replay " + path;
        return false;
    }
    std::vector<uint8_t> bytes;
    char chunk[65536];
    // The last chunk is usually short, which makes read() report failure; gcount() still lets its
    // bytes in. The size test inside the loop stops an oversized file early.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + file.gcount());
        if (bytes.size() > k_MaxFileSize) {
            error = "the replay " + path + " is too large to be one";
            return false;
        }
    }
    if (!Decode(bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool InputTape::Decode(const std::vector<uint8_t>& bytes, std::string& error) {
    const size_t size = bytes.size();
    // Magic, version and checksum need 17 bytes. This minimum keeps the size - 8 below and the
    // reader's length from wrapping.
    if (size < sizeof k_Magic + 1 + 8 || std::memcmp(bytes.data(), k_Magic, sizeof k_Magic) != 0) {
        error = "not a replay file";
        return false;
    }
    const uint8_t version = bytes[sizeof k_Magic];
    // Tested before the checksum, so a tape of another format is reported as such and not as
    // damaged.
    if (version != k_FormatVersion) {
        error = "replay format " + std::to_string(version) + "; this build plays format " +
                std::to_string(k_FormatVersion) + " only";
        return false;
    }
    uint64_t sum = 0;
    for (int i = 0; i < 8; ++i) sum |= static_cast<uint64_t>(bytes[size - 8 + static_cast<size_t>(i)]) << (8 * i);
    if (sum != Fnv1a(bytes.data(), size - 8)) {
        error = "the replay is damaged (its checksum does not match)";
        return false;
    }
    Reader in(bytes.data() + sizeof k_Magic + 1, size - sizeof k_Magic - 1 - 8);
    Header header;
    header.buildId = std::string(in.Bytes(k_MaxBuildId));
    header.seed = static_cast<int32_t>(in.Signed());
    header.seedEachRun = in.Within(0, 1) == 1;
    header.modifier = in.Byte();
    header.dayOfYear = static_cast<int32_t>(in.Within(1, 366));
    header.dt = in.Float();
    header.width = static_cast<int32_t>(in.Within(1, k_MaxSide));
    header.height = static_cast<int32_t>(in.Within(1, k_MaxSide));
    // ok() comes first, so a header that failed to parse is reported as damage and not as another
    // build.
    if (in.ok() && header.buildId != BuildId()) {
        error = "recorded by build " + header.buildId + "; this is build " + BuildId() + ", which cannot play it";
        return false;
    }
    const size_t recordsStart = in.at();
    uint64_t frame = 0, lastRecordFrame = 0;
    size_t recordsEnd = 0;
    while (in.ok()) {
        const size_t start = in.at();
        frame += in.Varint();
        const uint8_t kind = in.Byte();
        if (frame > UINT32_MAX) in.Fail();
        if (!in.ok()) break;
        if (kind == static_cast<uint8_t>(Kind::End)) {
            // The end record is left out of m_Records, so playback simply runs out of bytes after
            // the last real record.
            recordsEnd = start;
            break;
        }
        lastRecordFrame = frame;
        // A step record in a fixed-step tape would override the fixed dt in BeforeFrame, so the
        // mix is refused.
        if (kind == static_cast<uint8_t>(Kind::Step) && header.dt > 0) in.Fail();
        SkipPayload(in, kind);
    }
    // Bytes left over after the end record also count as damage.
    if (!in.ok() || !in.atEnd()) {
        error = "the replay is damaged (a record is cut short or out of range)";
        return false;
    }
    // Members change only from here on, so a refused file leaves the tape held before as it was.
    m_Header = header;
    const uint8_t* base = bytes.data() + sizeof k_Magic + 1;
    m_Records.assign(base + recordsStart, base + recordsEnd);
    m_Frames = static_cast<uint32_t>(frame);
    m_RecordsEndFrame = static_cast<uint32_t>(lastRecordFrame);
    m_Mode = Mode::Off;
    return true;
}

void InputTape::StartPlaying() {
    // Stop must come before m_Frame is cleared, since it takes the recording's length from it.
    if (m_Mode == Mode::Recording) Stop();
    m_Frame = 0;
    m_Cursor = 0;
    m_LastMarkFrame = 0;
    m_FixedClock = 0;
    m_Mode = Mode::Playing;
    InputSystem::Get();
}

// Looks without consuming. The caller must move m_Cursor past the payload and set m_LastMarkFrame,
// as the next delta counts from there. After the last record, ofFrame is false.
InputTape::Next InputTape::Peek() const {
    Reader in(m_Records.data() + m_Cursor, m_Records.size() - m_Cursor);
    if (in.atEnd()) return {};
    const uint64_t delta = in.Varint();
    const uint8_t kind = in.Byte();
    return {in.ok() && m_LastMarkFrame + delta == m_Frame, kind, m_Cursor + in.at()};
}

void InputTape::BeforeFrame(float& dt, float& realtime) {
    if (m_Mode == Mode::Recording && m_Header.dt <= 0) {
        Mark(static_cast<uint8_t>(Kind::Step));
        PutFloat(m_Records, dt);
        PutFloat(m_Records, realtime);
        return;
    }
    if (m_Mode != Mode::Playing) return;
    // The same sums as the fixed-step backends make, so the clock reads the same.
    if (m_Header.dt > 0) {
        dt = m_Header.dt;
        m_FixedClock += m_Header.dt;
        realtime = m_FixedClock;
    }
    // Lets the calls below through NoteUi, which turns away others while playing.
    m_Feeding = true;
    // Stops at the first touch or key record of the frame and leaves it to InputStage.
    for (Next next = Peek(); next.ofFrame && (IsUi(next.kind) || next.kind == static_cast<uint8_t>(Kind::Step));
         next = Peek()) {
        Reader in(m_Records.data() + next.payload, m_Records.size() - next.payload);
        const auto op = static_cast<Ui>(next.kind);
        if (next.kind == static_cast<uint8_t>(Kind::Step)) {
            dt = in.Float();
            realtime = in.Float();
        } else if (op == Ui::Text) {
            EventSystem::TextInput(in.Bytes(k_MaxText));
        } else if (op == Ui::Backspace) {
            EventSystem::Backspace();
        } else if (op == Ui::Submit) {
            EventSystem::Submit();
        } else {
            const float x = in.Float(), y = in.Float();
            if (op == Ui::Down) EventSystem::PointerDown({x, y});
            if (op == Ui::Move) EventSystem::PointerMove({x, y});
            if (op == Ui::Up) EventSystem::PointerUp({x, y});
        }
        // Each branch has to read its whole payload, because the next record is taken to begin
        // where the reader stopped.
        m_Cursor = next.payload + in.at();
        m_LastMarkFrame = m_Frame;
    }
    m_Feeding = false;
}

bool InputTape::NoteUi(Ui op, Vector2 position, std::string_view text) {
    if (m_Mode == Mode::Playing) return m_Feeding;
    if (m_Mode != Mode::Recording) return true;
    Mark(static_cast<uint8_t>(op));
    if (op == Ui::Text) {
        PutBytes(m_Records, text.substr(0, k_MaxText));
    } else if (op != Ui::Backspace && op != Ui::Submit) {
        PutFloat(m_Records, position.x);
        PutFloat(m_Records, position.y);
    }
    return true;
}

void InputTape::InputStage(TouchTracker& tracker, unsigned& keysDown) {
    if (m_Mode == Mode::Recording) {
        // A frame without touches or keys writes no record; playback starts each frame from none
        // of either, so the absence is enough.
        if (tracker.count() > 0) {
            Mark(static_cast<uint8_t>(Kind::Touches));
            PutVarint(m_Records, static_cast<uint64_t>(tracker.count()));
            for (int i = 0; i < tracker.count(); ++i) {
                const Touch& t = tracker.touch(i);
                // Finger and phase share a byte, four bits each: finger 2 with phase Ended (3)
                // gives 0x32.
                m_Records.push_back(static_cast<uint8_t>((t.fingerId & 0x0f) | (static_cast<int>(t.phase) << 4)));
                PutFloat(m_Records, t.position.x);
                PutFloat(m_Records, t.position.y);
                PutFloat(m_Records, t.deltaPosition.x);
                PutFloat(m_Records, t.deltaPosition.y);
            }
        }
        if (keysDown != 0) {
            Mark(static_cast<uint8_t>(Kind::Keys));
            PutVarint(m_Records, keysDown);
        }
        ++m_Frame;
        return;
    }
    if (m_Mode != Mode::Playing) return;
    Touch touches[TouchTracker::k_MaxTouches];
    int count = 0;
    keysDown = 0;
    for (Next next = Peek(); next.ofFrame; next = Peek()) {
        Reader in(m_Records.data() + next.payload, m_Records.size() - next.payload);
        if (next.kind == static_cast<uint8_t>(Kind::Touches)) {
            count = static_cast<int>(in.Varint());
            for (int i = 0; i < count; ++i) {
                const uint8_t idPhase = in.Byte();
                touches[i].fingerId = idPhase & 0x0f;
                touches[i].phase = static_cast<TouchPhase>(idPhase >> 4);
                touches[i].position.x = in.Float();
                touches[i].position.y = in.Float();
                touches[i].deltaPosition.x = in.Float();
                touches[i].deltaPosition.y = in.Float();
            }
        } else if (next.kind == static_cast<uint8_t>(Kind::Keys)) {
            keysDown = static_cast<unsigned>(in.Varint());
        } else {
            // It still has to be stepped over, or the cursor would stay on it and later frames
            // would find no records.
            SkipPayload(in, next.kind);  // an interface call the backend never came for
        }
        m_Cursor = next.payload + in.at();
        m_LastMarkFrame = m_Frame;
    }
    // Called with a count of 0 as well, so a frame recorded without touches plays back without
    // them.
    tracker.Replace(touches, count);
    ++m_Frame;
}

}  // namespace trilane
