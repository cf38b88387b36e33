#pragma once
// Procedural music for content sources: a loop of whole bars at one tempo in one key, played by
// parts (a pattern of notes or drum hits on one instrument), rendered to mono int16 PCM.
//
//   {"type": "AudioClip", "music": {
//       "frequency": 22050, "tempo": 120, "bars": 8, "beatsPerBar": 4, "key": "A minor",
//       "peak": 0.9,
//       "instruments": {
//           "pluck": {"wave": "triangle", "attack": 0.005, "decay": 0.3, "sustain": 0, "release": 0.1,
//                     "lowpass": 3000, "detune": 6, "vibrato": [5, 0.003], "drop": [2, 0.04]}},
//       "parts": [
//           {"instrument": "pluck", "volume": 0.5, "loop": 4,
//            "notes": [[0, "A4", 0.5], [1, "C5", 0.5, 0.8]]}]}}
//
// Timing is in beats: a note is [start, pitch, length, velocity = 1]; pitch is a note name
// ("A4", "C#5", "Bb2"), a frequency in Hz, or null for an instrument's own "pitch" (drums). A
// part with "loop" repeats its notes every that many beats to the end of the clip. Every named
// pitch must belong to the key ("<root> major|minor|dorian|mixolydian"), so parts written
// separately agree; an instrument with "pitched": false is exempt.
//
// Instruments: "wave" sine, triangle, square, saw or noise; an envelope of "attack", "decay"
// (seconds), "sustain" (level 0..1 held while the note lasts) and "release" (seconds after it);
// optional "lowpass" (two poles) and "highpass" (one pole) cut-offs in Hz, a second oscillator "detune" cents
// above, "vibrato" [rate Hz, depth as a share of the pitch], and "drop" [pitch multiplier at
// the start, seconds to fall back] for kicks and toms.
//
// The clip is exactly bars * beatsPerBar beats long. Sound that rings past the end is folded
// back onto the start, so the loop has no seam: played back to back, the clip is continuous.
// The mix is scaled so its loudest sample is "peak" (0..1, default 0.9); a silent mix is an
// error. The same description always gives the same samples (noise has fixed seeds).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace trilane::pack {

class MusicGenerator {
public:
    // False with error set on bad parameters.
    static bool Generate(const nlohmann::json& description, int& frequency, std::vector<int16_t>& samples,
                         std::string& error);
    // What clips that loop together must share (frequency, tempo, bars, metre and key), as text;
    // false with error set when the description lacks them.
    static bool Signature(const nlohmann::json& description, std::string& signature, std::string& error);
    // Semitones above C0 of a note name such as "C#4" or "Bb2"; false when it is not one.
    static bool ParseNote(const std::string& name, int& semitone);
};

}  // namespace trilane::pack
