/*
 * Keeps the groups in a flat vector in which each entry stores its parent's index, so a gain is
 * found by walking from a group up to the root and multiplying. AddGroup links only to a group
 * that already exists, so parents must be added before their children. The current mixer lives in
 * one static pointer, created on first use and shared by main and SetMain.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Math.h"

namespace trilane {
namespace {

std::shared_ptr<AudioMixer>& MainMixer() {
    static std::shared_ptr<AudioMixer> mixer = AudioMixer::CreateDefault();
    return mixer;
}

}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::CreateDefault() {
    auto m = std::make_shared<AudioMixer>();
    m->name = "Mixer";
    // Goes first for two reasons: the groups below look it up by name, and index 0 is where
    // GroupGain sends unknown names.
    m->AddGroup("Master", "", "MasterVolume");
    m->AddGroup("Music", "Master", "MusicVolume");
    m->AddGroup("SFX", "Master", "MasterSFXVolume");
    return m;
}

const std::shared_ptr<AudioMixer>& AudioMixer::main() { return MainMixer(); }

void AudioMixer::SetMain(std::shared_ptr<AudioMixer> mixer) {
    // Null installs a fresh default, so main() does not hand out null after a reset. Levels set on
    // the previous mixer are not carried over.
    MainMixer() = mixer ? std::move(mixer) : CreateDefault();
}

int AudioMixer::AddGroup(std::string groupName, std::string_view parent, std::string volumeParameter) {
    int parentIndex = -1;
    if (!parent.empty()) {
        parentIndex = FindGroup(parent);
        if (parentIndex < 0) {
            Debug::LogError("Audio mixer \"" + name + "\" has no group \"" + std::string(parent) + "\" to put \"" +
                            groupName + "\" under");
            return -1;
        }
    }
    m_Groups.push_back({std::move(groupName), parentIndex, std::move(volumeParameter), 0});
    return static_cast<int>(m_Groups.size() - 1);
}

int AudioMixer::FindGroup(std::string_view groupName) const {
    for (size_t i = 0; i < m_Groups.size(); ++i)
        if (m_Groups[i].name == groupName) return static_cast<int>(i);
    return -1;
}

int AudioMixer::FindParameter(std::string_view parameter) const {
    // Groups that expose nothing store an empty parameter, so an empty query would otherwise match
    // the first of them.
    if (parameter.empty()) return -1;
    for (size_t i = 0; i < m_Groups.size(); ++i)
        if (m_Groups[i].volumeParameter == parameter) return static_cast<int>(i);
    return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    const int g = FindParameter(parameter);
    // NaN is refused like an unknown name, which keeps it out of the gain product.
    if (g < 0 || std::isnan(dB)) return false;
    m_Groups[static_cast<size_t>(g)].volumeDb = Mathf::Clamp(dB, k_MinDb, k_MaxDb);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float* out) const {
    const int g = FindParameter(parameter);
    if (g < 0) return false;
    if (out) *out = m_Groups[static_cast<size_t>(g)].volumeDb;
    return true;
}

float AudioMixer::GroupGain(std::string_view group) const {
    const int g = FindGroup(group);
    return GroupGain(g >= 0 ? g : 0);
}

float AudioMixer::GroupGain(int group) const {
    float gain = 1;
    // The depth is bounded by the group count, which also guards against a cycle in bad data.
    for (size_t depth = 0; group >= 0 && static_cast<size_t>(group) < m_Groups.size() && depth < m_Groups.size();
         ++depth) {
        // With a group at -20 dB under a root at -20 dB the gain is 0.1 * 0.1 = 0.01. One silent
        // ancestor makes the whole product 0.
        gain *= DbToLinear(m_Groups[static_cast<size_t>(group)].volumeDb);
        group = m_Groups[static_cast<size_t>(group)].parent;
    }
    return gain;
}

// Every 20 dB is a factor of ten: -20 gives 0.1 and 20 gives 10. The formula would still give
// 0.0001 at -80, so the lower limit is turned into an exact 0.
float AudioMixer::DbToLinear(float dB) { return dB <= k_MinDb ? 0.0f : std::pow(10.0f, dB / 20.0f); }

}  // namespace trilane
