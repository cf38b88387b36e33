#include "game/GameTypes.h"

#include "game/character/CharacterTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/services/ServicesTypes.h"
#include "game/track/ConsumableTypes.h"
#include "game/track/RunWorldTypes.h"
#include "game/track/ThemeTypes.h"
#include "platform/assets/PlatformTypes.h"

namespace trilane {

// One line per subsystem; each function lives beside the types it registers.
void RegisterGameTypes() {
    RegisterPlatformTypes();
    RegisterThemeTypes();
    RegisterCharacterTypes();
    RegisterRunWorldTypes();
    RegisterConsumableTypes();
    RegisterFlowTypes();
    RegisterServicesTypes();
}

}  // namespace trilane
