#pragma once
// Turns the AudioSources' voices into sound (or into nothing, for headless runs). Called on the
// main thread once per frame, after all game code, with the frame's unscaled step.
#include "platform/core/ActiveList.h"

namespace trilane {

class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Advances every source (AudioSource::Advance) and brings the device in line with them.
    virtual void Update(ActiveList<AudioSource>& sources, float unscaledDeltaTime) = 0;
    // The source stopped or is going away: silence its voices on the device now.
    virtual void Release(AudioSource& source) = 0;
};

}  // namespace trilane
