/*
 * Each tick asks the physics world for coin-layer colliders in a box around the collision body and
 * passes new ordinary coins to that body's magnetCoins list. The list doubles as the record of
 * what is already being pulled, so a coin found again on the next frame is not added twice.
 */
#include "game/track/CoinMagnet.h"

#include <algorithm>

#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/track/Coin.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace trilane {

void CoinMagnet::Fields(FieldVisitor& v) {
    Consumable::Fields(v);
    v("k_HalfExtentsBox", k_HalfExtentsBox);
}

void CoinMagnet::Tick(CharacterInputController* c) {
    Consumable::Tick(c);
    CharacterCollider* body = c ? c->characterCollider.get() : nullptr;
    if (!body) return;
    const Transform* around = body->transform();
    // Coins already being pulled can still take up some of the 20 result slots.
    const int found = Physics::OverlapBoxNonAlloc(around->position(), k_HalfExtentsBox, returnColls.data(),
                                                  k_MaxCoinsPerFrame, k_LayerMask, around->rotation());
    for (int i = 0; i < found; ++i) Attract(*c, *returnColls[static_cast<size_t>(i)]);
}

void CoinMagnet::Attract(CharacterInputController& c, Collider& found) {
    GameObject* object = found.gameObject();
    const Coin* coin = object->GetComponent<Coin>();
    if (!coin || coin->isPremium) return;
    std::vector<Ref<GameObject>>& pulled = c.characterCollider->magnetCoins;
    if (std::find(pulled.begin(), pulled.end(), object) != pulled.end()) return;
    // The coin keeps its world pose but from now on moves with the character instead of staying
    // with the track.
    object->transform()->SetParent(c.transform(), true);
    pulled.emplace_back(object);
}

}  // namespace trilane
