#pragma once
// Owns the audio backend and runs the audio step every frame (Render stage, after the game's
// updates). Without a backend set, a NullAudioBackend is used. Main thread only.
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace trilane {

class AudioSource;

class AudioSystem {
public:
    // Replaces the backend (null = the silent one). The first use installs the frame hook, which
    // stays for the life of the process.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    // Called by sources when they stop or are disabled.
    static void Release(AudioSource& source);
    // The audio step; the frame hook calls it with Time::unscaledDeltaTime().
    static void Step(float unscaledDeltaTime);
    static void EnsureInstalled();
    // Listener pause off, listener volume 1, a fresh default mixer. For tests and a fresh start;
    // these values otherwise survive scene loads and Engine::Reset.
    static void ResetGlobals();
};

}  // namespace trilane
