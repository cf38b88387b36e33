#pragma once
// Base of the power-ups. A power-up is a template object carrying a Consumable; the character
// controller activates a copy (picked up on the track, or brought from the loadout), the run state
// ticks it every frame until its time is up, then ends and destroys it.
#include <cstdint>
#include <memory>
#include <string>

#include "game/progress/ConsumableType.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace trilane {

class CharacterInputController;

class Consumable : public Component {
public:
    using ConsumableType = trilane::ConsumableType;

    float duration = 0;                         // seconds the power-up lasts once started
    std::shared_ptr<Sprite> icon;               // for the interface
    std::shared_ptr<AudioClip> activatedSound;  // on the controller's power-up source while active
    Ref<ParticleSystem> activatedParticle;      // effect template attached to the character while active
    bool canBeSpawned = true;                   // whether the track may place it as a pick-up

    void Fields(FieldVisitor& v) override;

    bool active() const { return m_Active; }
    float timeActive() const { return m_SinceStart; }  // seconds since Started
    void ResetTime() { m_SinceStart = 0; }

    virtual ConsumableType GetConsumableType() const = 0;
    virtual std::string GetConsumableName() const = 0;
    virtual int GetPrice() const = 0;        // coins
    virtual int GetPremiumCost() const = 0;  // premium currency
    // Once, when the controller activates it: restarts the clock, plays activatedSound on the
    // controller's power-up source and attaches a copy of activatedParticle to the character's
    // collision body (a non-looping copy removes itself after one cycle).
    virtual void Started(CharacterInputController* c);
    // Every frame while active: advances the clock by the scaled frame time; once it reaches
    // duration the power-up is no longer active (a duration of 0 ends at the first tick).
    // No allocation.
    virtual void Tick(CharacterInputController* c);
    // Once, before the power-up is destroyed: it stops being active, removes its looping effect,
    // silences its own sound and brings back the sound of the last other active power-up that
    // has one.
    virtual void Ended(CharacterInputController* c);

protected:
    bool m_Active = true;
    float m_SinceStart = 0;
    Ref<ParticleSystem> m_ParticleSpawned;

private:
    void PlayActivatedSound(CharacterInputController* c);
    void SpawnParticle(CharacterInputController* c);
    void RemoveParticle();
    static void ResumeOtherSound(CharacterInputController* c, AudioSource& source);
};

}  // namespace trilane
