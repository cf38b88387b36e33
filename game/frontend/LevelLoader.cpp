/*
 * Passes the scene name it is given straight to SceneManager.
 */
#include "game/frontend/LevelLoader.h"

#include "platform/core/SceneManager.h"

namespace trilane {

void LevelLoader::LoadLevel(const std::string& name) { SceneManager::LoadScene(name); }

}  // namespace trilane
