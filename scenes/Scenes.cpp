/*
 * Ties each scene name to the function that builds it; FirstSceneName returns the same constant
 * the title is registered under, so the opening scene is always a registered one.
 */
#include "scenes/Scenes.h"

#include "game/shop/ShopUI.h"
#include "platform/core/SceneManager.h"
#include "scenes/CreditsScene.h"
#include "scenes/MainScene.h"
#include "scenes/ShopScene.h"
#include "scenes/TitleScene.h"

namespace trilane {

void RegisterScenes() {
    SceneManager::Register(k_TitleSceneName, BuildTitleScene);
    SceneManager::Register("main", BuildMainScene);
    SceneManager::Register(k_CreditsSceneName, BuildCreditsScene);
    SceneManager::Register(ShopUI::k_SceneName, BuildShopScene);
}

const char* FirstSceneName() { return k_TitleSceneName; }

}  // namespace trilane
