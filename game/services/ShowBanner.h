#pragma once
// On a screen during which the gameplay banner is wanted (the run): enabled, it shows the
// gameplay banner and hides the menu banner; disabled, the other way round. Without an ad
// controller it does nothing.
#include "platform/core/Component.h"

namespace trilane {

class ShowBanner : public Component {
    TRILANE_COMPONENT(ShowBanner)
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace trilane
