#pragma once
// The layered music: every stem (a parallel track of the same length) plays in sync all the time,
// and the layers come in one by one as the runner's speed rises. Stem 0 holds the current screen's
// theme; each screen swaps it on entry and restarts all stems from their beginning. The player
// also owns the mixer's three exposed levels ("MasterVolume", "MusicVolume", "MasterSFXVolume"),
// keeping them in step with PlayerData, and fixes the app's frame rate.
//
// One player for the whole app: the first one to come up takes the class-wide slot, survives
// scene loads and puts itself behind RunServices' music hooks; a later copy destroys itself.
// Main thread only. UpdateVolumes runs every frame of a run and allocates nothing.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace trilane {

class MusicPlayer : public Component {
    TRILANE_COMPONENT(MusicPlayer)
public:
    struct Stem {
        Ref<AudioSource> source;          // plays this layer; should loop
        std::shared_ptr<AudioClip> clip;  // what the layer plays from the next restart on
        float startingSpeedRatio = 0;     // speed ratio (0..1) from which the layer is heard; 0 or less: always

        void Fields(FieldVisitor& v);
    };

    static constexpr int k_TargetFrameRate = 30;      // frames per second
    static constexpr float k_RestartSilence = 0.05f;  // seconds all stems stay silent after a restart
    static constexpr float k_FadeSpeed = 0.5f;        // volume units per second

    std::shared_ptr<AudioMixer> mixer;  // exposes the three levels; null = AudioMixer::main()
    std::vector<Stem> stems;            // the layers, in order; stem 0 is the screen's theme
    float maxVolume = 0.1f;             // linear volume of a stem that is fully in

    // The live player; null when there is none.
    static MusicPlayer* instance() { return s_Instance; }

    void Fields(FieldVisitor& v) override;
    // Takes the class-wide slot (or destroys a second copy), sets the frame rate, lifts the
    // listener pause, survives scene loads and sets the music hooks.
    void Awake() override;
    // Pushes the saved levels into the mixer, or on a first launch stores the mixer's levels and
    // saves; then restarts the stems.
    void Start() override;
    void OnDestroy() override;

    // The clip of stem index; null past the last stem.
    std::shared_ptr<AudioClip> GetStem(int index) const;
    // Takes effect at the next restart. Past the last stem: logs "Trying to set an undefined
    // stem" and changes nothing.
    void SetStem(int index, std::shared_ptr<AudioClip> clip);
    // Starts every stem from the beginning on the same frame, silent for k_RestartSilence seconds,
    // then with only the layers whose starting ratio is 0 or less. Run it on any live component;
    // it ends early if the player goes.
    Routine RestartAllStems();
    // Moves each stem's volume toward maxVolume (starting ratio reached) or 0, by at most
    // k_FadeSpeed per second of frame time.
    void UpdateVolumes(float currentSpeedRatio);

private:
    static MusicPlayer* s_Instance;

    AudioMixer* Mixer() const;
    void SyncVolumesWithPlayerData();
    static void SetHooks();
    static void ClearHooks();
};

}  // namespace trilane
