#include "game/audio/CountdownSound.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace trilane {

void CountdownSound::OnEnable() {
    m_Source = GetComponent<AudioSource>();
    AudioSource* source = m_Source.get();
    m_Counting = source && source->clip;
    if (!m_Counting) return;
    // Counted from now, not from when the delayed clip starts: the object goes when the clip's
    // length has passed, cutting off the last k_StartDelay seconds (silence in the shipped clip).
    m_TimeToDisable = source->clip->length();
    source->PlayDelayed(k_StartDelay);
}

void CountdownSound::Update() {
    if (!m_Counting) return;
    m_TimeToDisable -= Time::deltaTime();
    if (m_TimeToDisable < 0) gameObject()->SetActive(false);
}

}  // namespace trilane
