#pragma once
// Procedural sound effects for content sources: a clip is a sequence of tones, each a sweep of
// one waveform from a start to an end pitch with a short fade at both ends.
//
//   {"type": "AudioClip", "generate": {"frequency": 22050, "tones": [
//       {"wave": "sine", "from": 440, "to": 880, "duration": 0.15, "volume": 0.6}]}}
// A tone may also die away: "decay" (seconds, default 0 = hold) scales it by exp(-t / decay).
// Waves: "sine", "square", "triangle", "noise" (a fixed-seed generator, so the same source gives
// the same samples). Frequencies in Hz, durations in seconds, volume 0..1.
// Output: mono interleaved int16 samples (the "AudioClip" layout of PlatformTypes.h).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace trilane::pack {

class ClipGenerator {
public:
    // False with error set on bad parameters.
    static bool Generate(const nlohmann::json& description, int& frequency, std::vector<int16_t>& samples,
                         std::string& error);

private:
    static bool Synthesize(const nlohmann::json& description, int& frequency, std::vector<int16_t>& samples,
                           std::string& error);
};

}  // namespace trilane::pack
