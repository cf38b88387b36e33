/*
 * Turns a JSON list of tones into 16-bit mono samples, one tone after another. Generate is the
 * entry point and turns JSON exceptions into an error text; Synthesize checks the values and
 * renders, asking Wave for each sample. The noise state lives in Synthesize and is passed by
 * reference, so it runs on from one tone to the next.
 */
#include "tools/trilane-pack/ClipGenerator.h"

#include <algorithm>
#include <cmath>

namespace trilane::pack {
namespace {

constexpr double k_Pi = 3.14159265358979323846;

// Expects a phase in 0..1 and returns -1..1. The triangle rises from -1 at phase 0 to 1 at 0.5 and
// falls back. Any other name gives a sine, so Synthesize rejects unknown names first.
double Wave(const std::string& wave, double phase, uint32_t& noise) {
    if (wave == "square") return phase < 0.5 ? 1.0 : -1.0;
    if (wave == "triangle") return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    if (wave == "noise") {
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 give 0 up to just under 2, shifted to -1 up to just
        // under 1.
        return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return std::sin(2 * k_Pi * phase);
}

}  // namespace

bool ClipGenerator::Generate(const nlohmann::json& d, int& frequency, std::vector<int16_t>& samples,
                             std::string& error) {
    // A value of the wrong kind (a string for a pitch) surfaces as a JSON exception.
    try {
        return Synthesize(d, frequency, samples, error);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("bad clip value: ") + e.what();
        return false;
    }
}

bool ClipGenerator::Synthesize(const nlohmann::json& d, int& frequency, std::vector<int16_t>& samples,
                               std::string& error) {
    if (!d.is_object() || !d.contains("tones") || !d["tones"].is_array()) {
        error = "\"generate\" of a clip lists its \"tones\"";
        return false;
    }
    frequency = d.value("frequency", 22050);
    if (frequency < 8000 || frequency > 48000) {
        error = "clip \"frequency\" is 8000..48000 Hz";
        return false;
    }
    samples.clear();
    // A fixed seed makes the same description give the same samples on every call.
    uint32_t noise = 22222;
    for (const auto& tone : d["tones"]) {
        const std::string wave = tone.value("wave", "sine");
        if (wave != "sine" && wave != "square" && wave != "triangle" && wave != "noise") {
            error = "unknown wave \"" + wave + "\" (sine, square, triangle, noise)";
            return false;
        }
        const double from = tone.value("from", 440.0), to = tone.value("to", from);
        const double duration = tone.value("duration", 0.1), volume = std::clamp(tone.value("volume", 0.5), 0.0, 1.0);
        const double decay = tone.value("decay", 0.0);
        if (duration <= 0 || duration > 10 || from <= 0 || to <= 0 || decay < 0) {
            error = "a tone needs 0 < \"duration\" <= 10 s, positive pitches and a \"decay\" of 0 s or more";
            return false;
        }
        const int count = static_cast<int>(duration * frequency);
        // At most 5 ms and a quarter of the tone: 0.1 s at 22050 Hz is 2205 samples with a fade of
        // 110. The minimum of 1 avoids dividing by zero in very short tones.
        const int fade = std::max(1, std::min(count / 4, frequency / 200));
        double phase = 0;
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / count;
            // Adding up the phase keeps the wave continuous while the pitch slides.
            phase += (from + (to - from) * t) / frequency;
            phase -= std::floor(phase);
            double envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - i) / fade});
            // A struck sound (a chime, a pluck) dies away instead of holding its level.
            if (decay > 0) envelope *= std::exp(-static_cast<double>(i) / frequency / decay);
            samples.push_back(static_cast<int16_t>(std::lround(Wave(wave, phase, noise) * volume * envelope * 32767)));
        }
    }
    return true;
}

}  // namespace trilane::pack
