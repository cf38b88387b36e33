#pragma once
// Bound to a button that opens another scene in place of the open ones, as MainMenu does; kept
// as its own component so that a scene's buttons say what they lead to. Main thread only.
#include <string>

#include "platform/core/Component.h"

namespace trilane {

class LevelLoader : public Component {
    TRILANE_COMPONENT(LevelLoader)
public:
    void LoadLevel(const std::string& name);
};

}  // namespace trilane
