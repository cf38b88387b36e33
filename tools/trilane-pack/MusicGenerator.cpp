/*
 * Turns a JSON music description into one loop of 16-bit samples. Synthesize reads timing and key
 * first, because the parts are checked against them, then the instruments, and then lets each part
 * add its notes to a shared buffer of doubles as long as the loop. Scaling and conversion to
 * integers wait until all parts are mixed, so the sum may pass full scale on the way. Bad values
 * return false with error set, while a wrong JSON type throws and Generate turns that into an
 * error. Signature repeats just the timing and key checks.
 */
#include "tools/trilane-pack/MusicGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>

namespace trilane::pack {
namespace {

using nlohmann::json;

constexpr double k_Pi = 3.14159265358979323846;
// Shortest attack and release: anything quicker is heard as a click.
constexpr double k_MinAttack = 0.002;
constexpr double k_MinRelease = 0.005;
constexpr double k_MaxSeconds = 60;
// Beats; with at most 60 s at 300 bpm, a part repeats at most 4800 times.
constexpr double k_ShortestLoop = 1.0 / 16;

// The first four fields come from the description and ReadTiming derives the rest. With the
// defaults a beat is 60 / 120 * 22050 = 11025 samples, the clip has 8 * 4 = 32 beats, and
// totalSamples is 352800, or 16 s.
struct Timing {
    int frequency = 22050;
    double tempo = 120;
    int bars = 8;
    int beatsPerBar = 4;
    // Kept fractional: at 130 bpm and 22050 Hz a beat is about 10176.9 samples. Rounding only
    // finished positions stops the error from adding up beat by beat.
    double samplesPerBeat = 0;
    double totalBeats = 0;
    int64_t totalSamples = 0;
};

struct Key {
    std::string text;
    // Indexed by semitone modulo 12 with C at 0, so a note's octave plays no part in the check.
    std::array<bool, 12> inScale{};
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// The defaults leave the optional effects off: 0 for the filters, detune and vibrato depth, and a
// dropFactor of 1, which leaves the pitch as it is.
struct Instrument {
    Wave wave = Wave::Sine;
    bool pitched = true;
    double pitch = 0;  // Hz, for notes without their own
    // Seconds, except sustain, which is a level. decay is a time constant, not a full duration:
    // after that long about 37% of the way down to sustain is still left.
    double attack = 0.005, decay = 0.3, sustain = 0.7, release = 0.1;
    double lowpass = 0, highpass = 0;
    double detune = 0;  // cents
    double vibratoRate = 0, vibratoDepth = 0;
    double dropFactor = 1, dropTime = 0.05;
};

// One sound to render: where it starts, how long it is held, at what pitch and level.
struct Note {
    // In samples. Rounding can make this equal to totalSamples for a note just before the end;
    // Render wraps that to 0.
    int64_t start = 0;
    double hold = 0;  // seconds
    double hz = 0;
    double level = 0;
    uint32_t seed = 0;
};

bool ReadTiming(const json& d, Timing& t, std::string& error) {
    t.frequency = d.value("frequency", 22050);
    t.tempo = d.value("tempo", 120.0);
    t.bars = d.value("bars", 8);
    t.beatsPerBar = d.value("beatsPerBar", 4);
    if (t.frequency < 8000 || t.frequency > 48000) return error = "music \"frequency\" is 8000..48000 Hz", false;
    if (t.tempo < 20 || t.tempo > 300) return error = "music \"tempo\" is 20..300 beats per minute", false;
    if (t.bars < 1 || t.beatsPerBar < 1 || t.beatsPerBar > 16)
        return error = "music needs \"bars\" >= 1 and \"beatsPerBar\" 1..16", false;
    t.totalBeats = static_cast<double>(t.bars) * t.beatsPerBar;
    t.samplesPerBeat = 60.0 / t.tempo * t.frequency;
    // Must pass before Synthesize sizes its buffer: it bounds the clip to 60 * 48000 = 2880000
    // samples however many bars are asked for.
    if (t.totalBeats * 60.0 / t.tempo > k_MaxSeconds) return error = "a music loop lasts at most 60 s", false;
    t.totalSamples = std::llround(t.totalBeats * t.samplesPerBeat);
    return true;
}

bool ReadKey(const std::string& text, Key& key, std::string& error) {
    static const std::map<std::string, std::array<int, 7>> k_Modes = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},          {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"harmonic minor", {0, 2, 3, 5, 7, 8, 11}}, {"dorian", {0, 2, 3, 5, 7, 9, 10}},
        {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
    };
    // Splits at the first space only, so "A harmonic minor" gives the mode "harmonic minor".
    const size_t space = text.find(' ');
    int root = 0;
    const auto mode = space == std::string::npos ? k_Modes.end() : k_Modes.find(text.substr(space + 1));
    // Octave 0 is appended so that the note parser accepts a bare root: "A" becomes "A0", semitone
    // 9.
    if (mode == k_Modes.end() || !MusicGenerator::ParseNote(text.substr(0, space) + "0", root)) {
        error =
            "music \"key\" is \"<root> <mode>\" such as \"A minor\" (modes: major, minor, harmonic minor, "
            "dorian, mixolydian), not \"" +
            text + "\"";
        return false;
    }
    key.text = text;
    // Folds the scale into one octave. For "A minor", root 9 plus the steps 0, 2, 3, 5, 7, 8, 10
    // marks 9, 11, 0, 2, 4, 5, 7.
    for (int step : mode->second) key.inScale[static_cast<size_t>((root + step) % 12)] = true;
    return true;
}

bool ReadInstrument(const std::string& name, const json& j, Instrument& ins, std::string& error) {
    if (!j.is_object()) return error = "instrument \"" + name + "\" is not an object", false;
    static const std::map<std::string, Wave> k_Waves = {{"sine", Wave::Sine},
                                                        {"triangle", Wave::Triangle},
                                                        {"square", Wave::Square},
                                                        {"saw", Wave::Saw},
                                                        {"noise", Wave::Noise}};
    const std::string wave = j.value("wave", "sine");
    const auto found = k_Waves.find(wave);
    if (found == k_Waves.end())
        return error =
                   "instrument \"" + name + "\": unknown wave \"" + wave + "\" (sine, triangle, square, saw, noise)",
               false;
    ins.wave = found->second;
    // The default depends on the wave just read, so noise is exempt from the key unless the
    // description says otherwise.
    ins.pitched = j.value("pitched", ins.wave != Wave::Noise);
    ins.pitch = j.value("pitch", 0.0);
    // The lower bounds on attack, decay, release and the drop time also keep Envelope and Render
    // from dividing by zero.
    ins.attack = std::max(k_MinAttack, j.value("attack", ins.attack));
    ins.decay = std::max(0.001, j.value("decay", ins.decay));
    ins.sustain = std::clamp(j.value("sustain", ins.sustain), 0.0, 1.0);
    ins.release = std::max(k_MinRelease, j.value("release", ins.release));
    ins.lowpass = j.value("lowpass", 0.0);
    ins.highpass = j.value("highpass", 0.0);
    ins.detune = j.value("detune", 0.0);
    if (j.contains("vibrato")) {
        ins.vibratoRate = j["vibrato"].at(0).get<double>();
        ins.vibratoDepth = j["vibrato"].at(1).get<double>();
    }
    if (j.contains("drop")) {
        ins.dropFactor = j["drop"].at(0).get<double>();
        ins.dropTime = std::max(0.001, j["drop"].at(1).get<double>());
    }
    if (ins.attack + ins.release > 10 || ins.lowpass < 0 || ins.highpass < 0 || ins.dropFactor <= 0)
        return error = "instrument \"" + name + "\" has out-of-range values", false;
    return true;
}

// Equal temperament around A4, which ParseNote numbers 9 + 12 * 4 = 57. Semitone 69, an octave up,
// gives 880 Hz.
double NoteHz(int semitone) { return 440.0 * std::pow(2.0, (semitone - 57) / 12.0); }

// The pitch of a note entry in Hz; error set when it is not usable.
bool ReadPitch(const json& p, const Instrument& ins, const Key& key, double& hz, std::string& error) {
    if (p.is_null()) {
        hz = ins.pitch > 0 ? ins.pitch : 440.0;
        return true;
    }
    // A pitch in Hz is not held to the key; only note names are.
    if (p.is_number()) {
        hz = p.get<double>();
        if (hz > 0) return true;
        return error = "a note's frequency is positive", false;
    }
    int semitone = 0;
    const std::string name = p.get<std::string>();
    if (!MusicGenerator::ParseNote(name, semitone)) return error = "\"" + name + "\" is not a note name", false;
    if (ins.pitched && !key.inScale[static_cast<size_t>(semitone % 12)])
        return error = "note \"" + name + "\" is not in " + key.text, false;
    hz = NoteHz(semitone);
    return true;
}

// One sample in -1..1 for a phase the caller keeps within 0..1. The triangle climbs from -1 to 1
// at phase 0.5 and falls back. Noise ignores the phase, so pitch has no effect on it, and advances
// the caller's state on each call.
double Oscillate(Wave wave, double phase, uint32_t& noise) {
    switch (wave) {
        case Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle:
            return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
        case Wave::Sine:
            break;
    }
    return std::sin(2 * k_Pi * phase);
}

double Envelope(const Instrument& ins, double t, double hold) {
    const auto held = [&](double s) {
        if (s < ins.attack) return s / ins.attack;
        return ins.sustain + (1 - ins.sustain) * std::exp(-(s - ins.attack) / ins.decay);
    };
    if (t < hold) return held(t);
    // Linear to exactly zero, so a note never ends on a step.
    return held(hold) * std::max(0.0, 1 - (t - hold) / ins.release);
}

// Adds one note to the loop; what rings past the end comes back in at the start.
void Render(const Instrument& ins, const Note& note, const Timing& timing, std::vector<double>& mix) {
    const double rate = timing.frequency;
    // The cap keeps a folded note from overlapping itself. RenderPart already refuses notes longer
    // than the loop, so it matters only for rounding.
    const auto length = std::min<int64_t>(timing.totalSamples, std::llround((note.hold + ins.release) * rate));
    // One-pole smoothing factors. With the filters off, lowA is 1, so both low stages copy their
    // input, and highA is 0, so high stays 0 and nothing is subtracted.
    const double lowA = ins.lowpass > 0 ? 1 - std::exp(-2 * k_Pi * ins.lowpass / rate) : 1;
    const double highA = ins.highpass > 0 ? 1 - std::exp(-2 * k_Pi * ins.highpass / rate) : 0;
    const double detuneRatio = std::pow(2.0, ins.detune / 1200.0);
    uint32_t noise = note.seed;
    double phase = 0, phase2 = 0.25, low1 = 0, low = 0, high = 0;
    for (int64_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Starts at dropFactor times the pitch and settles with time constant dropTime: a drop of
        // [2, 0.04] on a 50 Hz note begins at 100 Hz and is near 68 Hz after 0.04 s.
        double hz = note.hz * (1 + (ins.dropFactor - 1) * std::exp(-t / ins.dropTime));
        if (ins.vibratoDepth > 0) hz *= 1 + ins.vibratoDepth * std::sin(2 * k_Pi * ins.vibratoRate * t);
        // The phase is accumulated instead of computed from t, so a gliding pitch causes no jumps
        // in the wave.
        phase += hz / rate;
        phase -= std::floor(phase);
        double x = Oscillate(ins.wave, phase, noise);
        if (ins.detune != 0) {
            phase2 += hz * detuneRatio / rate;
            phase2 -= std::floor(phase2);
            x = 0.5 * (x + Oscillate(ins.wave, phase2, noise));
        }
        // Two smoothing stages in a row form the low-pass. high tracks the slow part of their
        // output, and subtracting it gives the high-pass.
        low1 += lowA * (x - low1);
        low += lowA * (low1 - low);
        high += highA * (low - high);
        const double filtered = low - high;
        mix[static_cast<size_t>((note.start + i) % timing.totalSamples)] +=
            filtered * Envelope(ins, t, note.hold) * note.level;
    }
}

// Adds all repeats of one part to mix. Notes are checked as they are reached, so a failure can
// leave mix partly filled; Synthesize then gives up on it.
bool RenderPart(const json& part, size_t index, const std::map<std::string, Instrument>& instruments, const Key& key,
                const Timing& timing, std::vector<double>& mix, std::string& error) {
    const std::string where = "part " + std::to_string(index);
    const std::string name = part.value("instrument", "");
    const auto found = instruments.find(name);
    if (found == instruments.end()) return error = where + ": unknown instrument \"" + name + "\"", false;
    const Instrument& ins = found->second;
    const double volume = std::clamp(part.value("volume", 0.5), 0.0, 1.0);
    const double loop = part.value("loop", timing.totalBeats);
    // Negated so that a NaN fails too. The lower bound limits the number of repeats.
    if (!(loop >= k_ShortestLoop && loop <= timing.totalBeats))
        return error = where + ": \"loop\" is a sixteenth of a beat up to the clip's length", false;
    if (!part.contains("notes") || !part["notes"].is_array()) return error = where + " lists its \"notes\"", false;
    uint32_t seed = 0x9e3779b9u * static_cast<uint32_t>(index + 1);
    // Counted in whole repeats: an offset summed in doubles need not reach the end.
    const int repeats = static_cast<int>(std::ceil((timing.totalBeats - 1e-9) / loop));
    for (int repeat = 0; repeat < repeats; ++repeat) {
        const double offset = repeat * loop;
        for (const json& n : part["notes"]) {
            if (!n.is_array() || n.size() < 3 || n.size() > 4)
                return error = where + ": a note is [start, pitch, length, velocity]", false;
            const double start = n[0].get<double>(), beats = n[2].get<double>();
            const double velocity = n.size() > 3 ? std::clamp(n[3].get<double>(), 0.0, 1.0) : 1.0;
            if (start < 0 || start >= loop || beats <= 0)
                return error = where + ": a note starts within the part's loop and lasts a positive time", false;
            Note note;
            if (!ReadPitch(n[1], ins, key, note.hz, error)) return error = where + ": " + error, false;
            // Cuts the last repeat short: with a loop of 5 in 32 beats it begins at beat 30, so
            // its notes from beat 2 on are dropped.
            if (offset + start >= timing.totalBeats) continue;
            note.start = std::llround((offset + start) * timing.samplesPerBeat);
            note.hold = beats * 60.0 / timing.tempo;
            if (note.hold + ins.release > timing.totalBeats * 60.0 / timing.tempo)
                return error = where + ": a note with its release lasts longer than the loop", false;
            note.level = volume * velocity;
            // Moves on with each rendered note, so repeated noise hits start from different states
            // while the order of parts and notes still fixes the result.
            note.seed = seed = seed * 2654435761u + 12345u;
            Render(ins, note, timing, mix);
        }
    }
    return true;
}

bool Synthesize(const json& d, int& frequency, std::vector<int16_t>& samples, std::string& error) {
    Timing timing;
    Key key;
    if (!d.is_object()) return error = "\"music\" is an object", false;
    if (!ReadTiming(d, timing, error) || !ReadKey(d.value("key", "C major"), key, error)) return false;
    std::map<std::string, Instrument> instruments;
    if (d.contains("instruments"))
        for (const auto& [name, j] : d["instruments"].items())
            if (!ReadInstrument(name, j, instruments[name], error)) return false;
    if (!d.contains("parts") || !d["parts"].is_array() || d["parts"].empty())
        return error = "\"music\" lists its \"parts\"", false;
    std::vector<double> mix(static_cast<size_t>(timing.totalSamples), 0.0);
    for (size_t i = 0; i < d["parts"].size(); ++i)
        if (!RenderPart(d["parts"][i], i, instruments, key, timing, mix, error)) return false;

    double loudest = 0;
    for (double s : mix) loudest = std::max(loudest, std::abs(s));
    // Also guards the division below.
    if (loudest < 1e-6) return error = "the music is silent", false;
    // With peak at most 1, results stay within 32767 either way and the cast cannot overflow. A
    // loudest value of 2 and a peak of 0.9 give a scale of 0.45, and that sample becomes 29490.
    const double scale = std::clamp(d.value("peak", 0.9), 0.01, 1.0) / loudest;
    frequency = timing.frequency;
    samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) samples[i] = static_cast<int16_t>(std::lround(mix[i] * scale * 32767));
    return true;
}

}  // namespace

// Expects a capital letter, any number of # or b signs, and exactly one octave digit. "Bb2" is 11
// - 1 + 24 = 34, and "B#3" is 48, the same as "C4".
bool MusicGenerator::ParseNote(const std::string& name, int& semitone) {
    static constexpr int k_Letters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
    int value = k_Letters[name[0] - 'A'];
    size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) value += name[i] == '#' ? 1 : -1;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;
    semitone = value + 12 * (name[i] - '0');
    // "Cb0" comes to -1 and is refused, so callers can index by the result modulo 12.
    return semitone >= 0;
}

// Gives text such as "8 bars of 4 at 120 bpm in A minor, 22050 Hz". The key goes in as written, so
// "A minor" and "C major" differ although they hold the same notes. error must arrive empty, since
// the fallback message is set only then.
bool MusicGenerator::Signature(const json& d, std::string& signature, std::string& error) {
    Timing timing;
    Key key;
    if (!d.is_object() || !ReadTiming(d, timing, error) || !ReadKey(d.value("key", "C major"), key, error)) {
        if (error.empty()) error = "\"music\" is an object";
        return false;
    }
    std::ostringstream text;
    text << timing.bars << " bars of " << timing.beatsPerBar << " at " << timing.tempo << " bpm in " << key.text << ", "
         << timing.frequency << " Hz";
    signature = text.str();
    return true;
}

bool MusicGenerator::Generate(const json& d, int& frequency, std::vector<int16_t>& samples, std::string& error) {
    try {
        return Synthesize(d, frequency, samples, error);
    } catch (const json::exception& e) {
        error = std::string("bad music value: ") + e.what();
        return false;
    }
}

}  // namespace trilane::pack
