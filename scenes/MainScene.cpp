#include "scenes/MainScene.h"

#include "game/character/AssetBundlesDatabaseHandler.h"
#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "game/track/TrackManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scenes/AudioContentLoader.h"
#include "scenes/GameOverScreen.h"
#include "scenes/LoadoutScreen.h"
#include "scenes/Music.h"
#include "scenes/RunScreen.h"
#include "scenes/RunWorld.h"

namespace trilane {
namespace {

void BuildAudioContentLoader(LoadoutState& loadout, GameState& run, GameOverState& gameOver) {
    auto* loader = GameObject::Create("AudioContent")->AddComponent<AudioContentLoader>();
    loader->loadout = &loadout;
    loader->run = &run;
    loader->gameOver = &gameOver;
    if (TrackManager* track = run.trackManager.get()) {
        CharacterInputController* controller = track->characterController.get();
        loader->controller = controller;
        if (controller) loader->collider = controller->characterCollider;
    }
    if (run.countdownText) loader->countdownSource = run.countdownText->gameObject()->GetComponent<AudioSource>();
    // Before the loadout's entry at start-up, so the menu music the title started plays on.
    loader->UseLoadedThemes();
}

}  // namespace

void BuildMainScene(Scene& scene) {
    // Before the states, so that the loadout's entry at start-up already finds the player.
    BuildMusicPlayer();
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
    BuildAudioContentLoader(*loadout, *run, *gameOver);
}

}  // namespace trilane
