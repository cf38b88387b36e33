/*
 * Hands the component classes to ComponentRegistry by type alone, and the animator-state behaviour
 * to StateMachineBehaviour under its type name together with a factory.
 */
#include "game/character/CharacterTypes.h"

#include "game/character/CameraMove.h"
#include "game/character/Character.h"
#include "game/character/CharacterAccessories.h"
#include "game/character/CharacterPose.h"
#include "game/character/MyCameraPos.h"
#include "game/character/PlayMove.h"
#include "game/character/PlayerAnimation.h"
#include "game/character/RandomAnimation.h"
#include "platform/assets/ComponentRegistry.h"

namespace trilane {

void RegisterCharacterTypes() {
    ComponentRegistry::Register<Character>();
    ComponentRegistry::Register<CharacterAccessories>();
    ComponentRegistry::Register<CharacterPose>();
    ComponentRegistry::Register<CameraMove>();
    ComponentRegistry::Register<MyCameraPos>();
    ComponentRegistry::Register<PlayMove>();
    ComponentRegistry::Register<PlayerAnimation>();
    // The factory builds a new RandomAnimation on each call, so state kept in one instance is not
    // shared with the next.
    StateMachineBehaviour::Register(RandomAnimation::k_TypeName, [] { return std::make_unique<RandomAnimation>(); });
}

}  // namespace trilane
