#pragma once
// The coin magnet: while it runs, ordinary coins in a wide, shallow box around the character are
// handed to the collision body, which pulls them in and collects them. Premium collectibles are
// never attracted.
#include <array>

#include "game/character/Consumable.h"
#include "platform/core/Math.h"

namespace trilane {

class Collider;

class CoinMagnet final : public Consumable {
    TRILANE_COMPONENT(CoinMagnet)
public:
    static constexpr int k_LayerMask = 1 << 8;  // the coin layer
    static constexpr int k_MaxCoinsPerFrame = 20;

    // Half-size of the catch box (world units), centred on the collision body and turned with it.
    Vector3 k_HalfExtentsBox{20.0f, 1.0f, 1.0f};

    void Fields(FieldVisitor& v) override;

    ConsumableType GetConsumableType() const override { return ConsumableType::COIN_MAG; }
    std::string GetConsumableName() const override { return "Magnet"; }
    int GetPrice() const override { return 750; }
    int GetPremiumCost() const override { return 0; }
    // Base timing, then at most k_MaxCoinsPerFrame coins found this frame join the body's
    // magnetCoins, each once, re-parented under the controller. No allocation beyond the
    // list's own growth.
    void Tick(CharacterInputController* c) override;

private:
    void Attract(CharacterInputController& c, Collider& found);

    // Reused every frame by the box query.
    std::array<Collider*, k_MaxCoinsPerFrame> returnColls{};
};

}  // namespace trilane
