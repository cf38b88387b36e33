#include "game/frontend/StartButton.h"

#include "game/progress/PlayerData.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/SceneManager.h"

namespace trilane {

void StartButton::StartGame() {
    if (m_Loading && !m_Loading->isDone()) return;
    // The title's licence panel loads the player at start; a screen without one still counts.
    if (!PlayerData::instance()) PlayerData::Create();
    if (PlayerData* data = PlayerData::instance(); data->ftueLevel == 0) {
        data->ftueLevel = 1;
        data->Save();
        Analytics::CustomEvent("post_install_action");
    }
    m_Loading = SceneManager::LoadScene(k_GameSceneName);
}

}  // namespace trilane
