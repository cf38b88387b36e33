#pragma once
// Stand-in for a screen that is not built yet: it has a name, logs when it is entered and left,
// and does nothing else. The main scene uses three of them ("Loadout", "Game", "GameOver")
// until the real states replace them.
#include <string>

#include "game/flow/AState.h"

namespace trilane {

class PlaceholderState : public AState {
    TRILANE_COMPONENT(PlaceholderState)
public:
    std::string stateName;

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override {}
    std::string GetName() const override { return stateName; }

    void Fields(FieldVisitor& v) override {
        AState::Fields(v);
        v("stateName", stateName);
    }
};

}  // namespace trilane
