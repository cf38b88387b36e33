#pragma once
// Plays clips on its object: one main clip (Play, PlayDelayed, Pause, Stop, loop, time) and up to
// k_MaxOneShots overlapping one-shots (PlayOneShot). Positions advance in real (unscaled) time, once
// per frame in the audio step of the Render stage, so a time-scale pause does not stop the music
// but AudioListener::pause does. The backend turns the voices into sound.
// No allocation per frame; PlayOneShot only copies a shared pointer.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/ActiveList.h"
#include "platform/core/Component.h"

namespace trilane {

class AudioSource final : public Component {
    TRILANE_COMPONENT(AudioSource)
public:
    static constexpr int k_MaxOneShots = 8;

    // One sound being played. The first fields are the model; channel and deviceSerial belong to
    // the backend, which keeps its device in step with them.
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0;    // seconds into the clip
        float volumeScale = 1;  // one-shot's own scale; 1 for the main voice
        bool active = false;
        bool loop = false;
        uint64_t serial = 0;  // changes whenever the voice starts over or jumps
        int channel = -1;
        uint64_t deviceSerial = 0;
    };

    AudioSource() = default;
    // Copies the settings; the copy is silent until played.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // linear 0..1
    float pitch = 1;   // playback rate; 0 or less holds the position
    bool loop = false;
    bool playOnAwake = true;  // Play the clip when enabled
    bool mute = false;
    bool ignoreListenerPause = false;   // keeps playing through AudioListener::pause
    float panStereo = 0;                // -1 left .. 1 right, 0 centre; see PanGains
    std::string outputAudioMixerGroup;  // group of AudioMixer::main(); empty = "Master"

    void Fields(FieldVisitor& v) override;
    // Takes the settings of source (the fields a copy starts with); for pooled copies placed again.
    // Sounds already playing go on: stop first to silence them.
    void ResetSettings(const AudioSource& source);
    void OnEnable() override;
    void OnDisable() override;

    // Starts clip from the beginning (also after Pause). Without a clip, or on a source that is not
    // active and enabled: a logged warning and nothing else.
    void Play();
    // Starts clip after delay seconds of real time; isPlaying is true while it waits.
    void PlayDelayed(float delay);
    // Silences the main clip and every one-shot; time goes back to 0.
    void Stop();
    // Holds the main clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays clip once over whatever is playing, at volume * volumeScale. When all one-shot voices
    // are busy, the one closest to its end is replaced. Refused like Play.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // PlayOneShot on source when there is a source, active and enabled, and a clip; else nothing
    // (no warning): for effects whose sound may not have loaded.
    static void PlayOnce(AudioSource* source, const std::shared_ptr<AudioClip>& clip);

    // True while the main clip plays (or waits for its delay) or a one-shot plays, and not paused.
    bool isPlaying() const;
    bool isPaused() const { return m_Paused; }
    float time() const { return static_cast<float>(m_Main.position); }  // seconds into the main clip
    void SetTime(float seconds);

    // Audio step: advances every voice by deltaTime seconds (unscaled). Backends call it.
    void Advance(float deltaTime);
    // Linear gain of a voice now: volume * voice scale * mixer group gain * listener volume.
    float Gain(const Voice& voice) const;
    // What panStereo does to each side, on top of Gain: the side it leans away from is turned
    // down by |pan| (silent at -1 or 1), the other stays at full, so a centred sound is unchanged.
    // Out-of-range or NaN pans are taken as the nearest valid one (NaN as centre).
    static void PanGains(float pan, float& left, float& right);
    // Whether the voice should be heard now (active, not paused, its delay over).
    bool Audible(const Voice& voice) const;
    // Voice 0 is the main clip, 1.. the one-shots.
    static constexpr int voiceCount() { return k_MaxOneShots + 1; }
    Voice& voice(int index) { return index == 0 ? m_Main : m_OneShots[static_cast<size_t>(index - 1)]; }
    const Voice& voice(int index) const { return index == 0 ? m_Main : m_OneShots[static_cast<size_t>(index - 1)]; }

    static ActiveList<AudioSource>& active();

private:
    bool CanPlay(const AudioClip* what) const;
    void AdvanceVoice(Voice& v, double step);
    static uint64_t NextSerial();

    Voice m_Main;
    std::array<Voice, k_MaxOneShots> m_OneShots;
    float m_Delay = 0;  // seconds before the main clip starts
    bool m_Paused = false;
};

}  // namespace trilane
