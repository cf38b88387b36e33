#pragma once
// On a panel that shows the native ad over the screen (the loadout): while it is enabled,
// touches do not reach the game (the touch-input rig is disabled) and the native-ad canvas is
// up. Closed over a loadout whose inventory is open, it leaves the native ad up for the loadout.
#include "platform/core/Component.h"
#include "platform/input/InputRig.h"

namespace trilane {

class ShowNative : public Component {
    TRILANE_COMPONENT(ShowNative)
public:
    Ref<InputRig> _inputRig;  // remembered from the last time a rig was found

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace trilane
