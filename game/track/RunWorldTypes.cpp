/*
 * Makes the types a run is built from known to the component registry and to the state machine
 * behaviours; a single call does it all, and no state is kept here.
 */
#include "game/track/RunWorldTypes.h"

#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/track/AllLaneObstacle.h"
#include "game/track/Missile.h"
#include "game/track/PatrollingObstacle.h"
#include "game/track/RestartRunning.h"
#include "game/track/SimpleBarricade.h"
#include "game/track/TrackManager.h"
#include "platform/assets/ComponentRegistry.h"

namespace trilane {

void RegisterRunWorldTypes() {
    ComponentRegistry::Register<TrackManager>();
    ComponentRegistry::Register<SimpleBarricade>();
    ComponentRegistry::Register<AllLaneObstacle>();
    ComponentRegistry::Register<PatrollingObstacle>();
    ComponentRegistry::Register<Missile>();
    ComponentRegistry::Register<CharacterInputController>();
    ComponentRegistry::Register<CharacterCollider>();
    // Unlike the components, the behaviour is registered with its name and a factory, which makes
    // a new RestartRunning on each call.
    StateMachineBehaviour::Register(RestartRunning::k_TypeName, [] { return std::make_unique<RestartRunning>(); });
}

}  // namespace trilane
