#pragma once
// The silent backend of headless runs and tests: positions advance by unscaled time exactly as
// they would with a device, non-looping voices stop at their clip's end and loops wrap.
#include "platform/audio/AudioBackend.h"

namespace trilane {

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    void Update(ActiveList<AudioSource>& sources, float unscaledDeltaTime) override;
    void Release(AudioSource&) override {}
};

}  // namespace trilane
