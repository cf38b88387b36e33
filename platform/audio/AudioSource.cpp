/*
 * Models playback as voices with a position in seconds and leaves the device to the backend. Play
 * and PlayOneShot fill in voices, Advance moves them on, and Audible and Gain say what should be
 * heard at the moment. OnEnable puts the source on a shared list, and OnDisable and the destructor
 * take it off. Each start or jump draws a new serial, so a restart of the same clip can be told
 * from one that simply plays on.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"

namespace trilane {

ActiveList<AudioSource>& AudioSource::active() {
    static ActiveList<AudioSource> list;
    return list;
}

// One counter serves all sources, so no two starts share a number. It counts from 1, which leaves
// 0 for a voice that has never started.
uint64_t AudioSource::NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

// Voices, delay and pause state are left at their defaults, so the copy shares the clip but no
// device channel. A new setting has to be added here, in Fields and in ResetSettings.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute),
      ignoreListenerPause(other.ignoreListenerPause),
      panStereo(other.panStereo),
      outputAudioMixerGroup(other.outputAudioMixerGroup) {}

AudioSource::~AudioSource() {
    active().Remove(this);
    // Release takes the whole source, so one voice with a channel is enough to call it once. A
    // source without any channel skips the backend.
    for (int i = 0; i < voiceCount(); ++i)
        if (voice(i).channel >= 0) {
            AudioSystem::Release(*this);
            break;
        }
}

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", clip);
    v("volume", volume);
    v("pitch", pitch);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("mute", mute);
    v("ignoreListenerPause", ignoreListenerPause);
    v("panStereo", panStereo);
    v("outputAudioMixerGroup", outputAudioMixerGroup);
}

// The main voice holds its own clip pointer, so a changed clip waits for the next Play. Volume,
// pitch and loop are read while playing and act on the current sound.
void AudioSource::ResetSettings(const AudioSource& source) {
    clip = source.clip;
    volume = source.volume;
    pitch = source.pitch;
    loop = source.loop;
    playOnAwake = source.playOnAwake;
    mute = source.mute;
    ignoreListenerPause = source.ignoreListenerPause;
    panStereo = source.panStereo;
    outputAudioMixerGroup = source.outputAudioMixerGroup;
}

void AudioSource::OnEnable() {
    AudioSystem::EnsureInstalled();
    active().Add(this);
    // Testing clip first avoids the warning Play would log for a source that has none.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Clears the voices as well as the device, so enabling the source again does not resume old
    // sounds.
    Stop();
    active().Remove(this);
}

bool AudioSource::CanPlay(const AudioClip* what) const {
    if (!what) {
        Debug::LogWarning("AudioSource on \"" + name() + "\" has no clip to play");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on \"" + name() + "\" cannot play: it is disabled or inactive");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay(clip.get())) return;
    m_Main.clip = clip;
    m_Main.position = 0;
    m_Main.volumeScale = 1;
    m_Main.active = true;
    m_Main.loop = loop;
    m_Main.serial = NextSerial();
    m_Delay = 0;
    m_Paused = false;
}

void AudioSource::PlayDelayed(float delay) {
    Play();
    // Has to follow Play, which sets the delay to 0. A negative delay counts as none.
    if (m_Main.active) m_Delay = std::max(0.0f, delay);
}

void AudioSource::Stop() {
    m_Main.active = false;
    m_Main.position = 0;
    m_Delay = 0;
    m_Paused = false;
    for (Voice& v : m_OneShots) {
        v.active = false;
        // One-shots let go of their clips here, while the main voice keeps its own, so SetTime
        // still works after Stop.
        v.clip.reset();
    }
    AudioSystem::Release(*this);
}

void AudioSource::Pause() { m_Paused = true; }
void AudioSource::UnPause() { m_Paused = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!CanPlay(oneShot.get())) return;
    Voice* slot = nullptr;
    double leastLeft = 1e300;
    for (Voice& v : m_OneShots) {
        if (!v.active) {
            slot = &v;
            break;
        }
        // Time left is measured at normal speed, since pitch affects all voices alike. A 2 s clip
        // at 1.5 has 0.5 left and is replaced before a 1 s clip at 0.1, which has 0.9.
        const double left = v.clip->length() - v.position;
        if (left < leastLeft) {
            leastLeft = left;
            slot = &v;
        }
    }
    slot->clip = std::move(oneShot);
    slot->position = 0;
    slot->volumeScale = volumeScale;
    slot->active = true;
    slot->loop = false;
    // The slot may still carry the channel of the sound it replaced; the new serial marks that
    // what it plays has changed.
    slot->serial = NextSerial();
}

bool AudioSource::isPlaying() const {
    if (m_Paused) return false;
    if (m_Main.active) return true;
    return std::any_of(m_OneShots.begin(), m_OneShots.end(), [](const Voice& v) { return v.active; });
}

void AudioSource::SetTime(float seconds) {
    if (!m_Main.clip) return;
    m_Main.position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(m_Main.clip->length()));
    m_Main.serial = NextSerial();
}

void AudioSource::Advance(float deltaTime) {
    if (m_Paused || (AudioListener::pause && !ignoreListenerPause)) return;
    // A NaN pitch fails the comparison too and holds the position.
    const double rate = pitch > 0 ? pitch : 0.0;
    if (m_Main.active) {
        double step = deltaTime;
        if (m_Delay > 0) {
            m_Delay -= deltaTime;
            // The part of the step beyond the delay goes to the clip: with 0.03 s left and a step
            // of 0.1 s, it starts 0.07 s in. The delay itself runs in real time, whatever the
            // pitch.
            step = m_Delay > 0 ? 0.0 : -m_Delay;
            if (m_Delay <= 0) m_Delay = 0;
        }
        // Read again on each step, so switching loop off lets the current round finish and then
        // ends the clip.
        m_Main.loop = loop;
        AdvanceVoice(m_Main, step * rate);
    }
    for (Voice& v : m_OneShots) AdvanceVoice(v, deltaTime * rate);
}

void AudioSource::AdvanceVoice(Voice& v, double step) {
    if (!v.active) return;
    if (!v.clip) {
        v.active = false;
        return;
    }
    const double length = v.clip->length();
    v.position += step;
    if (v.position < length) return;
    if (v.loop && length > 0) {
        // Keeps the overshoot so loops stay in time: in a 2 s clip, position 2.05 becomes 0.05. An
        // empty clip takes the other branch, as fmod by 0 gives NaN.
        v.position = std::fmod(v.position, length);
    } else {
        v.active = false;
        v.position = 0;
    }
}

float AudioSource::Gain(const Voice& v) const {
    if (mute) return 0.0f;
    return std::max(0.0f, volume) * v.volumeScale * AudioMixer::main()->GroupGain(outputAudioMixerGroup) *
           std::max(0.0f, AudioListener::volume);
}

void AudioSource::PanGains(float pan, float& left, float& right) {
    pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.25 gives left 0.75 and right 1, because min caps the 1.25 at full level.
    left = std::min(1.0f, 1.0f - pan);
    right = std::min(1.0f, 1.0f + pan);
}

bool AudioSource::Audible(const Voice& v) const {
    if (!v.active || !v.clip || m_Paused || (AudioListener::pause && !ignoreListenerPause)) return false;
    // Tells the main voice by its address, so voice must be a reference into this source and not a
    // copy. The delay holds back the main clip only; one-shots are heard meanwhile.
    return &v != &m_Main || m_Delay <= 0;
}

void AudioSource::PlayOnce(AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
    // Makes the checks of CanPlay beforehand, so its warnings are not reached.
    if (source && clip && source->isActiveAndEnabled()) source->PlayOneShot(clip);
}

}  // namespace trilane
