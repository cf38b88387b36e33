/*
 * Owns the single audio backend and drives it from a Render stage hook. The hook is added once,
 * when a source is first enabled or a backend is set. Sources reach the device through Release
 * here, which goes to whichever backend is current.
 */
#include "platform/audio/AudioSystem.h"

#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Time.h"

namespace trilane {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    bool hooked = false;
};

AudioState& State() {
    static AudioState state;
    return state;
}

}  // namespace

void AudioSystem::EnsureInstalled() {
    AudioState& s = State();
    if (s.hooked) return;
    // A second hook would advance every source twice per frame.
    s.hooked = true;
    Engine::Get().AddHook(FrameStage::Render, [] { Step(Time::unscaledDeltaTime()); });
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    EnsureInstalled();
    // The old backend must let go of the device voices it started.
    AudioSource::active().ForEach([](AudioSource& src) { State().backend->Release(src); });
    // Null falls back to NullAudioBackend, so the other functions can use the pointer unchecked.
    State().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

// Resets pause, volume and mixer only; the backend and the hook stay in place.
void AudioSystem::ResetGlobals() {
    AudioListener::pause = false;
    AudioListener::volume = 1;
    AudioMixer::SetMain(nullptr);
}

AudioBackend& AudioSystem::backend() { return *State().backend; }

void AudioSystem::Release(AudioSource& source) { State().backend->Release(source); }

void AudioSystem::Step(float unscaledDeltaTime) {
    // The backend is looked up on each step, so replacing it needs no new hook.
    Guarded("The audio step", "",
            [unscaledDeltaTime] { State().backend->Update(AudioSource::active(), unscaledDeltaTime); });
}

}  // namespace trilane
