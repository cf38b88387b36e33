#include "game/character/Consumable.h"

#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace trilane {

void Consumable::Fields(FieldVisitor& v) {
    v("duration", duration);
    v("icon", icon);
    v("activatedSound", activatedSound);
    v("activatedParticle", activatedParticle);
    v("canBeSpawned", canBeSpawned);
}

void Consumable::Started(CharacterInputController* c) {
    m_SinceStart = 0;
    // Ended clears the flag; a power-up started again must run again.
    m_Active = true;
    PlayActivatedSound(c);
    SpawnParticle(c);
}

void Consumable::Tick(CharacterInputController*) {
    m_SinceStart += Time::deltaTime();
    if (m_SinceStart >= duration) m_Active = false;
}

void Consumable::Ended(CharacterInputController* c) {
    // Cleared first so that this power-up is not among those whose sound comes back below, also
    // when the whole list is ended at once (end of run) and every entry is still marked active.
    m_Active = false;
    RemoveParticle();
    AudioSource* source = c ? c->powerupSource.get() : nullptr;
    if (!source) return;
    if (activatedSound && source->clip == activatedSound && source->isPlaying()) source->Stop();
    ResumeOtherSound(c, *source);
}

void Consumable::PlayActivatedSound(CharacterInputController* c) {
    AudioSource* source = c ? c->powerupSource.get() : nullptr;
    if (!activatedSound || !source) return;
    source->clip = activatedSound;
    source->Play();
}

void Consumable::SpawnParticle(CharacterInputController* c) {
    const ParticleSystem* effect = activatedParticle.get();
    if (!effect) return;
    GameObject* copy = Instantiate(*effect->gameObject());
    if (!copy) return;
    m_ParticleSpawned = copy->GetComponent<ParticleSystem>();
    // A template authored not to play on its own still plays here: it is what the power-up shows.
    if (ParticleSystem* spawned = m_ParticleSpawned.get()) spawned->Play();
    if (!effect->loop) Destroy(copy, effect->duration);
    CharacterCollider* body = c ? c->characterCollider.get() : nullptr;
    if (body) copy->transform()->SetParent(body->transform(), true);
    // The template's position is authored as the offset from the character.
    copy->transform()->SetLocalPosition(effect->transform()->localPosition());
}

void Consumable::RemoveParticle() {
    ParticleSystem* spawned = m_ParticleSpawned.get();
    // Non-looping copies were given their own timed destruction in Started.
    if (spawned && spawned->loop) Destroy(spawned->gameObject());
    m_ParticleSpawned.Reset();
}

void Consumable::ResumeOtherSound(CharacterInputController* c, AudioSource& source) {
    // The last active power-up with a sound is the one that the list walk leaves audible; when it
    // already plays it is left alone rather than restarted from its first sample.
    const Consumable* last = nullptr;
    for (const Ref<Consumable>& other : c->consumables())
        if (other && other->active() && other->activatedSound) last = other.get();
    if (!last) return;
    if (source.clip == last->activatedSound && source.isPlaying()) return;
    source.clip = last->activatedSound;
    source.Play();
}

}  // namespace trilane
