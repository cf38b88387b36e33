#include "game/track/Invincibility.h"

#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"

namespace trilane {

void Invincibility::Started(CharacterInputController* c) {
    Consumable::Started(c);
    if (CharacterCollider* body = c ? c->characterCollider.get() : nullptr) body->SetInvincible(duration);
}

void Invincibility::Tick(CharacterInputController* c) {
    Consumable::Tick(c);
    // The body's timer may end on its own earlier (a restarted power-up outlives it), so the flag
    // is held here for as long as the power-up runs.
    if (CharacterCollider* body = c ? c->characterCollider.get() : nullptr) body->SetInvincibleExplicit(true);
}

void Invincibility::Ended(CharacterInputController* c) {
    Consumable::Ended(c);
    if (CharacterCollider* body = c ? c->characterCollider.get() : nullptr) body->SetInvincibleExplicit(false);
}

}  // namespace trilane
