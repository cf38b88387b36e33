#include "scenes/Scenes.h"

#include "platform/core/Scene.h"
#include "scenes/MainScene.h"

namespace trilane {

void RegisterScenes() { SceneManager::Register("main", BuildMainScene); }

const char* FirstSceneName() { return "main"; }

}  // namespace trilane
