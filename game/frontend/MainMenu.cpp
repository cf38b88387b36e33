/*
 * Forwards the button's scene name to SceneManager, which loads it.
 */
#include "game/frontend/MainMenu.h"

#include "platform/core/SceneManager.h"

namespace trilane {

void MainMenu::LoadScene(const std::string& name) { SceneManager::LoadScene(name); }

}  // namespace trilane
