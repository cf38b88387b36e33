/*
 * Adds the two power-up icon components to the ComponentRegistry, with one Register call for each
 * type.
 */
#include "game/flow/FlowTypes.h"

#include "game/flow/ConsumableIcon.h"
#include "game/flow/PowerupIcon.h"
#include "platform/assets/ComponentRegistry.h"

namespace trilane {

void RegisterFlowTypes() {
    ComponentRegistry::Register<ConsumableIcon>();
    ComponentRegistry::Register<PowerupIcon>();
}

}  // namespace trilane
