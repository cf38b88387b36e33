#pragma once
// The title screen's way into the game, bound to its start button: the first press on a save
// file records that the player has started (first-time step 0 -> 1, saved) and reports the
// engine analytics event "post_install_action"; every press loads the game scene "main" in place
// of the title. Presses while that load is on its way do nothing more. Main thread only.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace trilane {

class StartButton : public Component {
    TRILANE_COMPONENT(StartButton)
public:
    static constexpr const char* k_GameSceneName = "main";

    void StartGame();

private:
    std::shared_ptr<AsyncOperation> m_Loading;
};

}  // namespace trilane
