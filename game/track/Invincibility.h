#pragma once
// Invincibility: obstacles do no harm while it runs. The collision body blinks for the duration
// (its own timer), and the body's invincibility flag is held on every tick and dropped at the end.
#include "game/character/Consumable.h"

namespace trilane {

class Invincibility final : public Consumable {
    TRILANE_COMPONENT(Invincibility)
public:
    ConsumableType GetConsumableType() const override { return ConsumableType::INVINCIBILITY; }
    std::string GetConsumableName() const override { return "Invincible"; }
    int GetPrice() const override { return 1500; }
    int GetPremiumCost() const override { return 5; }
    void Started(CharacterInputController* c) override;
    void Tick(CharacterInputController* c) override;
    void Ended(CharacterInputController* c) override;
};

}  // namespace trilane
