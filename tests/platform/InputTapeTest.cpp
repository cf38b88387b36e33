/*
 * Records a short session to bytes, decodes them into a fresh tape and plays that back, then
 * checks that altered bytes are refused. Recording calls BeforeFrame, feeds the tracker, advances
 * it and hands it to InputStage on each frame, with Stop before Encode. Playback calls Decode,
 * StartPlaying and the same InputStage, which now fills in the tracker and the keys instead of
 * taking them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputTape.h"
#include "platform/input/TouchTracker.h"

namespace trilane::test {
namespace {

// A small recording: a tap on the interface, a swipe's touches, a key, over 40 frames.
std::vector<uint8_t> Recorded(const std::string& buildId = InputTape::BuildId()) {
    InputTape tape;
    InputTape::Header header;
    header.buildId = buildId;
    header.seed = 42;
    header.dayOfYear = 200;
    header.dt = 1.0f / 30.0f;
    header.width = 540;
    header.height = 960;
    tape.StartRecording(header, 4096);
    TouchTracker tracker;
    for (int frame = 0; frame < 40; ++frame) {
        float dt = header.dt, now = 0;
        tape.BeforeFrame(dt, now);
        if (frame == 3) tape.NoteUi(InputTape::Ui::Down, {100, 200});
        if (frame == 3) tape.NoteUi(InputTape::Ui::Up, {100, 200});
        if (frame == 10) tracker.Press(1, {270, 480});
        if (frame == 11) tracker.Move(1, {320, 480});
        if (frame == 12) tracker.Release(1);
        // Advance turns the press, move or release queued above into this frame's touch, so it has
        // to run before InputStage takes the tracker. That is why the press of frame 10 plays back
        // on frame 10.
        tracker.Advance();
        unsigned keys = frame == 20 ? 1u : 0u;
        tape.InputStage(tracker, keys);
    }
    tape.Stop();
    return tape.Encode();
}

TEST(InputTape, ARecordingDecodesToItsHeaderAndPlaysItsTouchesAndKeysOnTheirFrames) {
    const std::vector<uint8_t> bytes = Recorded();
    EXPECT_LT(bytes.size(), 200u) << "a few gestures make a few bytes";
    InputTape tape;
    std::string error;
    ASSERT_TRUE(tape.Decode(bytes, error)) << error;
    EXPECT_EQ(tape.header().seed, 42);
    EXPECT_EQ(tape.header().dayOfYear, 200);
    EXPECT_EQ(tape.frames(), 40u);
    tape.StartPlaying();
    // Nothing in this test presses or advances this tracker, so whatever touches it shows were put
    // there by the tape.
    TouchTracker tracker;
    std::vector<int> touchFrames, keyFrames;
    for (int frame = 0; frame < 40; ++frame) {
        unsigned keys = 0;
        tape.InputStage(tracker, keys);
        // The frame of the release still counts, because an ended touch stays listed for one
        // frame: press, move and release give 10, 11 and 12.
        if (tracker.count() > 0) touchFrames.push_back(frame);
        if (keys) keyFrames.push_back(frame);
        if (frame == 11) {
            ASSERT_EQ(tracker.count(), 1);
            EXPECT_EQ(tracker.touch(0).phase, TouchPhase::Moved);
            EXPECT_EQ(tracker.touch(0).position, Vector2(320, 480));
        }
    }
    EXPECT_EQ(touchFrames, (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(keyFrames, (std::vector<int>{20}));
    EXPECT_TRUE(tape.finished());
}

// Every damaged, foreign or cut-short file is refused whole, with a message that says which.
TEST(InputTape, DamagedAndForeignFilesAreRefusedWithTheirReason) {
    const std::vector<uint8_t> good = Recorded();
    // Copies the good bytes on each call, so the damage of one case never carries over into the
    // next.
    const auto with = [&](auto change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    // The expected text also fixes which complaint wins: a changed format byte must be reported as
    // the format, not as damage. The last case is an intact recording under another build id, so
    // only its header can be the reason for refusal.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "not a replay"},
        {"another file", with([](auto& b) { b[0] = 'P'; }), "not a replay"},
        {"another format", with([](auto& b) { b[8] = 9; }), "format 9"},
        {"cut short", with([](auto& b) { b.resize(b.size() / 2); }), "damaged"},
        {"last byte gone", with([](auto& b) { b.pop_back(); }), "damaged"},
        {"a flipped bit", with([](auto& b) { b[b.size() / 2] ^= 4; }), "damaged"},
        {"a byte more", with([](auto& b) { b.push_back(0); }), "damaged"},
        {"another build", Recorded("0.0-other"), "build 0.0-other"},
    };
    for (const auto& c : cases) {
        InputTape tape;
        std::string error;
        EXPECT_FALSE(tape.Decode(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        // Playing starts in spite of the failed decode, to show that forty input stages on a
        // refused tape run through without finding any frames.
        tape.StartPlaying();
        TouchTracker tracker;
        unsigned keys = 0;
        for (int frame = 0; frame < 40; ++frame) tape.InputStage(tracker, keys);
        EXPECT_EQ(tape.frames(), 0u) << c.name << " keeps nothing to play";
    }
}

}  // namespace
}  // namespace trilane::test
