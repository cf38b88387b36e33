#include "scenes/MainScene.h"

#include "game/character/AssetBundlesDatabaseHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "game/track/TrackManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scenes/GameOverScreen.h"
#include "scenes/LoadoutScreen.h"
#include "scenes/RunScreen.h"
#include "scenes/RunWorld.h"

namespace trilane {

void BuildMainScene(Scene& scene) {
    TrackManager* track = BuildRunWorld(scene);
    // The manager starts up when enabled; its states must be wired by then.
    LifecycleBatch batch;
    GameObject* root = GameObject::Create("GameManager");
    auto* manager = root->AddComponent<GameManager>();
    // One power-up database serves the track's pick-ups and the loadout; the start-up load fills it.
    manager->m_ConsumableDatabase = track->consumableDatabase;
    manager->assetBundlesDatabaseLoad = [] { return AssetBundlesDatabaseHandler::AsyncLoad(); };

    auto* loadout = GameObject::Create("LoadoutState", root->transform())->AddComponent<LoadoutState>();
    BuildLoadoutScreen(*loadout);

    auto* run = GameObject::Create("GameState", root->transform())->AddComponent<GameState>();
    run->trackManager = track;
    BuildRunScreen(*run);

    // Loadout comes first so the game opens on it.
    manager->states.push_back(loadout);
    manager->states.push_back(run);
    auto* gameOver = GameObject::Create("GameOverState", root->transform())->AddComponent<GameOverState>();
    gameOver->trackManager = track;
    BuildGameOverScreen(*gameOver);
    manager->states.push_back(gameOver);
}

}  // namespace trilane
