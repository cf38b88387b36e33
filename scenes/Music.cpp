#include "scenes/Music.h"

#include <iterator>

#include "game/audio/MusicPlayer.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace trilane {
namespace {

// Stem 0 is the screen's theme, always in; the layers join as the run speeds up (0 at the
// starting speed, 1 at top speed): the drums a few seconds in, the bass from 40 %, the lead from
// 70 %. Menus restart the stems, which silences every layer above 0.
constexpr float k_StemStartingRatios[] = {0.0f, 0.1f, 0.4f, 0.7f};
const char* const k_StemNames[] = {"Theme", "Drums", "Bass", "Lead"};
// A stem that is fully in; four of them together stay clear of clipping.
constexpr float k_StemVolume = 0.3f;
constexpr float k_EffectsLevelDb = -6.0f;

}  // namespace

void BuildMusicPlayer() {
    // The levels are the player's by now (saved or chosen); authoring them again would undo that.
    if (MusicPlayer::instance()) return;
    LifecycleBatch batch;
    GameObject* object = GameObject::Create("MusicPlayer");
    // No mixer of its own: it follows AudioMixer::main(), the one the sources are routed through.
    auto* player = object->AddComponent<MusicPlayer>();
    player->maxVolume = k_StemVolume;
    // The authored levels a first launch copies into the player's settings: effects a little
    // under full, so that pickups sit over the music instead of drowning it.
    AudioMixer::main()->SetFloat("MasterSFXVolume", k_EffectsLevelDb);
    for (size_t i = 0; i < std::size(k_StemStartingRatios); ++i) {
        auto* source = GameObject::Create(k_StemNames[i], object->transform())->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->volume = 0;
        source->outputAudioMixerGroup = "Music";
        player->stems.push_back({source, nullptr, k_StemStartingRatios[i]});
    }
}

}  // namespace trilane
