#pragma once
// Plays the start countdown's clip on its object's audio source, k_StartDelay seconds after the
// object is enabled, and switches the object off once the clip's length has passed since then
// (which also stops the sound). Enabling the object again plays it again.
// With no source or no clip there is nothing to wait for and the object is left as it is.
// Per frame: no allocation.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace trilane {

class CountdownSound : public Component {
    TRILANE_COMPONENT(CountdownSound)
public:
    static constexpr float k_StartDelay = 0.5f;  // seconds

    void OnEnable() override;
    void Update() override;

    float timeToDisable() const { return m_TimeToDisable; }

private:
    Ref<AudioSource> m_Source;
    float m_TimeToDisable = 0;  // seconds left before the object switches off
    bool m_Counting = false;
};

}  // namespace trilane
