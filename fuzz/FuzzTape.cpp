// Fuzz target: any bytes as a replay's header fields and records, framed as a file of this build
// (magic, format, build id, checksum) so that the fuzzer reaches the parser. A tape that decodes
// must play all its frames without fault, and encode to a file that decodes to the same tape.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input/InputTape.h"
#include "platform/input/TouchTracker.h"

namespace {

using trilane::InputTape;

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz_tape: %s\n", what);
    std::abort();
}

// Plays the tape the way the backends do, without a game to receive the interface calls.
void PlayThrough(InputTape& tape) {
    tape.StartPlaying();
    trilane::TouchTracker tracker;
    for (uint32_t frame = 0; frame < tape.frames() && frame < 100000; ++frame) {
        float dt = 0.03f, now = 0;
        tape.BeforeFrame(dt, now);
        unsigned keys = 0;
        tape.InputStage(tracker, keys);
        Require(tracker.count() <= trilane::TouchTracker::k_MaxTouches, "more touches than fingers");
    }
    tape.Stop();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputTape tape;
    std::string error;
    if (!tape.Decode(InputTape::Frame(data, size), error)) {
        Require(!error.empty(), "a refused replay must say why");
        return 0;
    }
    const uint32_t frames = tape.frames();
    const InputTape::Header header = tape.header();
    const std::vector<uint8_t> again = tape.Encode();
    PlayThrough(tape);
    InputTape copy;
    Require(copy.Decode(again, error), "an encoded tape must decode");
    Require(copy.frames() == frames && copy.header().seed == header.seed &&
                copy.header().dayOfYear == header.dayOfYear && copy.header().width == header.width,
            "an encoded tape must decode to the same tape");
    return 0;
}
