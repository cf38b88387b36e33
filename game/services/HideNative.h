#pragma once
// On a panel that the native ad must not cover (settings, missions): enabled, it hides the
// native-ad canvas; disabled over a loadout whose inventory is open, it shows it again.
#include "platform/core/Component.h"

namespace trilane {

class HideNative : public Component {
    TRILANE_COMPONENT(HideNative)
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace trilane
