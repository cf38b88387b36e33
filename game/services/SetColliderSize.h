#pragma once
// Sizes the object's box collider to its own UI rectangle each time it is enabled, so that a
// panel laid out for the screen is also hit over its whole face.
#include "platform/core/Component.h"

namespace trilane {

class SetColliderSize : public Component {
    TRILANE_COMPONENT(SetColliderSize)
public:
    void OnEnable() override;
};

}  // namespace trilane
