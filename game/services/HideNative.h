#pragma once
// On a panel that the native ad must not cover (settings, missions, the loadout's accessory
// chooser): while any such panel is up the native-ad canvas stays hidden; when the last one goes
// over a loadout whose inventory is open, it shows again.
#include "platform/core/Component.h"

namespace trilane {

class HideNative : public Component {
    TRILANE_COMPONENT(HideNative)
public:
    void OnEnable() override;
    void OnDisable() override;

    // How many HideNative panels are up now.
    static int panelsUp() { return s_PanelsUp; }

private:
    static inline int s_PanelsUp = 0;
};

}  // namespace trilane
