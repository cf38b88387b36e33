#pragma once
// Marks a collectible as an ordinary coin or a premium collectible, and holds the run's shared
// coin pool.
#include <memory>

#include "game/track/Pooler.h"
#include "platform/core/Component.h"

namespace trilane {

class Coin : public Component {
    TRILANE_COMPONENT(Coin)
public:
    // Set on the template: false for a coin, true for a premium collectible.
    bool isPremium = false;

    // The pool of the current theme's coin template; replaced by the track manager at the start of
    // every run. Null before the first run.
    static std::unique_ptr<Pooler> coinPool;

    void Fields(FieldVisitor& v) override { v("isPremium", isPremium); }
};

}  // namespace trilane
