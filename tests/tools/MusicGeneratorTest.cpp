/*
 * Tests MusicGenerator by rendering one small description to 16-bit samples. Loop() is the shared
 * valid input: the first test checks its length, peak, wrap and repeatability, and the second
 * spoils one value at a time and looks for the matching error text. The last test checks how note
 * names map to semitone numbers, which needs no description.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "tools/trilane-pack/MusicGenerator.h"
#include "tools/trilane-pack/PackageSource.h"

namespace trilane::pack {
namespace {

using nlohmann::json;

// Two bars at 120 bpm, 8 kHz: 4 s, 32000 samples. The last chord rings past the end.
json Loop() {
    // The second chord starts at beat 4 and is held 3.9 beats, to beat 7.9 of 8, so its release
    // has to carry over into the start of the loop.
    return {{"frequency", 8000},
            {"tempo", 120},
            {"bars", 2},
            {"beatsPerBar", 4},
            {"key", "A minor"},
            {"instruments",
             {{"pad", {{"wave", "triangle"}, {"attack", 0.01}, {"sustain", 0.8}, {"release", 1.0}, {"detune", 6}}},
              {"kick", {{"wave", "sine"}, {"pitched", false}, {"pitch", 50}, {"drop", {3, 0.03}}, {"sustain", 0}}}}},
            {"parts",
             {{{"instrument", "pad"},
               {"volume", 0.5},
               {"notes", {{0, "A3", 4}, {0, "E4", 4}, {4, "G3", 3.9}, {4, "D4", 3.9}}}},
              {{"instrument", "kick"}, {"loop", 1}, {"notes", {{0, nullptr, 0.25}}}}}}};
}

// The subtraction is done in int, so even a jump from -32768 to 32767 fits. The step from the last
// sample back to the first is left out, because that is what the caller compares with this result.
int LargestStep(const std::vector<int16_t>& s) {
    int largest = 0;
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    return largest;
}

TEST(MusicGeneratorTest, ALoopIsExactlyItsBarsLongAndHasNoSeam) {
    int frequency = 0;
    std::vector<int16_t> samples;
    std::string error;
    ASSERT_TRUE(MusicGenerator::Generate(Loop(), frequency, samples, error)) << error;
    EXPECT_EQ(frequency, 8000);
    ASSERT_EQ(samples.size(), 32000u);
    const auto loudest =
        *std::max_element(samples.begin(), samples.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
    EXPECT_NEAR(std::abs(loudest), 0.9 * 32767, 2) << "scaled to the default peak";
    // Played back to back, the wrap is no bigger a step than the music makes anyway.
    EXPECT_LE(std::abs(samples.front() - samples.back()), LargestStep(samples));
    // A fixed limit as well, since the music's own largest step could be big enough to hide a
    // click.
    EXPECT_LT(std::abs(samples.front() - samples.back()), 2000);

    std::vector<int16_t> again;
    ASSERT_TRUE(MusicGenerator::Generate(Loop(), frequency, again, error));
    EXPECT_EQ(again, samples);
}

TEST(MusicGeneratorTest, BadDescriptionsAreReported) {
    struct Case {
        const char* what;
        json::json_pointer at;
        json value;
        const char* message;
    };
    const Case cases[] = {
        {"note out of key", json::json_pointer("/parts/0/notes/0/1"), "G#3", "not in A minor"},
        {"not a note", json::json_pointer("/parts/0/notes/0/1"), "H2", "not a note name"},
        {"unknown key", json::json_pointer("/key"), "A lydian-ish", "\"key\""},
        {"unknown wave", json::json_pointer("/instruments/pad/wave"), "organ", "unknown wave"},
        {"unknown instrument", json::json_pointer("/parts/1/instrument"), "tuba", "unknown instrument"},
        {"note past its loop", json::json_pointer("/parts/1/notes/0/0"), 1.5, "loop"},
        {"loop too short to ever end", json::json_pointer("/parts/1/loop"), 1e-300, "a sixteenth of a beat"},
        {"silence", json::json_pointer("/parts"),
         json::array({{{"instrument", "pad"}, {"volume", 0}, {"notes", {{0, "A3", 1}}}}}), "silent"},
        {"tempo", json::json_pointer("/tempo"), "fast", "bad music value"},
    };
    for (const Case& c : cases) {
        json d = Loop();
        // The pointer replaces one value and leaves the rest valid, so the error can only come
        // from that change. For example, /parts/0/notes/0/1 is the "A3" of the first pad note.
        d[c.at] = c.value;
        int frequency = 0;
        std::vector<int16_t> samples;
        std::string error;
        EXPECT_FALSE(MusicGenerator::Generate(d, frequency, samples, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(MusicGeneratorTest, NoteNamesCountSemitonesFromC0) {
    int s = 0;
    ASSERT_TRUE(MusicGenerator::ParseNote("A4", s));
    // Octave times 12 plus the step within it: A4 is 4 * 12 + 9 = 57, and Bb2 is 2 * 12 + 10 = 34.
    EXPECT_EQ(s, 57);
    ASSERT_TRUE(MusicGenerator::ParseNote("C#5", s));
    EXPECT_EQ(s, 61);
    ASSERT_TRUE(MusicGenerator::ParseNote("Bb2", s));
    EXPECT_EQ(s, 34);
    // Cb0 is well formed but would be -1, below the lowest note.
    for (const char* bad : {"", "A", "a4", "A44", "Cb0", "E#x"}) EXPECT_FALSE(MusicGenerator::ParseNote(bad, s)) << bad;
}

}  // namespace
}  // namespace trilane::pack
