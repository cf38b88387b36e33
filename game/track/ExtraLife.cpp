/*
 * Applies its whole effect in Started: a character with 2 lives goes to 3, one with 3 gets 10
 * coins instead.
 */
#include "game/track/ExtraLife.h"

#include "game/character/CharacterInputController.h"
#include "platform/core/Math.h"

namespace trilane {

void ExtraLife::Started(CharacterInputController* c) {
    Consumable::Started(c);
    if (!c) return;
    if (c->currentLife() < k_MaxLives)
        c->SetCurrentLife(c->currentLife() + 1);
    else
        c->SetCoins(Mathf::SaturatingAdd(c->coins(), k_CoinValue));
}

}  // namespace trilane
