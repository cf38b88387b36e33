#pragma once
// Bound to a button that leaves the screen for another scene, replacing every open scene by it.
// A name no scene is registered under is logged and the button does nothing. Main thread only.
#include <string>

#include "platform/core/Component.h"

namespace trilane {

class MainMenu : public Component {
    TRILANE_COMPONENT(MainMenu)
public:
    void LoadScene(const std::string& name);
};

}  // namespace trilane
