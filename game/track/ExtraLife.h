#pragma once
// The extra life: one more life when the character has fewer than k_MaxLives, otherwise
// k_CoinValue coins for the run. It acts once, at the start, and then just runs out its time.
#include "game/character/Consumable.h"

namespace trilane {

class ExtraLife final : public Consumable {
    TRILANE_COMPONENT(ExtraLife)
public:
    static constexpr int k_MaxLives = 3;
    static constexpr int k_CoinValue = 10;

    ConsumableType GetConsumableType() const override { return ConsumableType::EXTRALIFE; }
    std::string GetConsumableName() const override { return "Life"; }
    int GetPrice() const override { return 2000; }
    int GetPremiumCost() const override { return 5; }
    void Started(CharacterInputController* c) override;
};

}  // namespace trilane
