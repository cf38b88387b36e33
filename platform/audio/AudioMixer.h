#pragma once
// Volume routing: a tree of groups ("Master" with "Music" and "SFX" under it by default), each
// with a level in decibels that may be exposed under a parameter name ("MasterVolume",
// "MusicVolume", "MasterSFXVolume"). A source names its group (AudioSource::
// outputAudioMixerGroup); its gain is the product of its group's and all ancestors' linear gains.
// Shared asset; AudioMixer::main() is the one the backends route through. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"

namespace trilane {

class AudioMixer final : public Asset {
public:
    static constexpr float k_MinDb = -80;  // silent
    static constexpr float k_MaxDb = 20;

    struct Group {
        std::string name;
        int parent = -1;              // index of the parent group; -1 for the root
        std::string volumeParameter;  // exposed name of volumeDb; empty = not exposed
        float volumeDb = 0;
    };

    // "Master" (MasterVolume) with "Music" (MusicVolume) and "SFX" (MasterSFXVolume) under it.
    static std::shared_ptr<AudioMixer> CreateDefault();
    // The mixer sources are routed through; a default one until SetMain.
    static const std::shared_ptr<AudioMixer>& main();
    static void SetMain(std::shared_ptr<AudioMixer> mixer);

    // Adds a group under parent ("" = root); returns its index, or -1 (logged) for an unknown parent.
    int AddGroup(std::string name, std::string_view parent, std::string volumeParameter);
    int FindGroup(std::string_view name) const;  // -1 when unknown
    const std::vector<Group>& groups() const { return m_Groups; }

    // Sets an exposed parameter, clamped to k_MinDb..k_MaxDb; false for an unknown name.
    bool SetFloat(std::string_view parameter, float dB);
    // Reads an exposed parameter into *out (when out is not null); false, *out untouched, when unknown.
    bool GetFloat(std::string_view parameter, float* out) const;

    // Linear gain of a group including its ancestors. An unknown or empty name is routed to the
    // root group. No allocation.
    float GroupGain(std::string_view group) const;
    float GroupGain(int group) const;

    // k_MinDb or lower is silence.
    static float DbToLinear(float dB);

private:
    int FindParameter(std::string_view parameter) const;

    std::vector<Group> m_Groups;
};

}  // namespace trilane
