/*
 * Advances the sources' voices by the frame's unscaled time and drives no sound device.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioSource.h"

namespace trilane {

void NullAudioBackend::Update(ActiveList<AudioSource>& sources, float unscaledDeltaTime) {
    sources.ForEach([unscaledDeltaTime](AudioSource& s) { s.Advance(unscaledDeltaTime); });
}

}  // namespace trilane
