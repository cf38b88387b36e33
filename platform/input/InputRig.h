#pragma once
// The touch-input rig: a scene component that lets touches through to the game while it is
// active and enabled. Disable it (SetEnabled(false), or deactivate its object) and touches read
// as none, for instance while a panel covers the game. With no rig in the scene at all, touches
// flow (tests, tools). A rig counts from its Awake to its OnDestroy.
#include "platform/core/Component.h"

namespace trilane {

class InputRig final : public Component {
    TRILANE_COMPONENT(InputRig)
public:
    // The first rig that exists (enabled or not), or null.
    static InputRig* Find();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace trilane
