#pragma once
// Base of the game-flow states (the loadout, run and game-over screens). A state is a scene
// component that stays in the scene whether or not it is active; it shows and hides its own
// canvas in Enter and Exit. Only the state on top of the GameManager's stack is ticked.
#include <string>

#include "platform/core/Component.h"

namespace trilane {

class GameManager;

class AState : public Component {
public:
    // Set by the manager at start-up; states ask it for transitions.
    Ref<GameManager> manager;

    // This state becomes the top; from is the previous top, or null when the stack was empty.
    // During Enter the manager's topState is still from.
    virtual void Enter(AState* from) = 0;
    // This state stops being the top; to takes its place.
    virtual void Exit(AState* to) = 0;
    // Once per frame while on top.
    virtual void Tick() = 0;
    // The fixed name the manager knows the state by: "Loadout", "Game", "GameOver".
    virtual std::string GetName() const = 0;

    void Fields(FieldVisitor& v) override;
};

}  // namespace trilane
