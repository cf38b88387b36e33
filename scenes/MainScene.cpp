#include "scenes/MainScene.h"

#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/AssetBundlesDatabaseHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "game/progress/SaveNotice.h"
#include "game/track/TrackManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"
#include "scenes/AdServices.h"
#include "scenes/AudioContentLoader.h"
#include "scenes/GameOverScreen.h"
#include "scenes/LoadoutScreen.h"
#include "scenes/Music.h"
#include "scenes/RunScreen.h"
#include "scenes/RunWorld.h"
#include "scenes/Widgets.h"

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

// Above every screen, under the top rows of buttons, read-outs and names, so that it is seen wherever the
// player is when saving stops working.
void BuildSaveNotice() {
    Canvas* canvas = UI::CreateCanvas("SaveNoticeCanvas", 10);
    auto* notice = canvas->gameObject()->AddComponent<SaveNotice>();
    GameObject* panel = UI::CreateObject("SaveNotice", canvas->transform());
    UI::Pin(panel, {0.5f, 1}, {0, -470}, {1000, 170});
    auto* background = panel->AddComponent<Image>();
    background->color = Color(0.55f, 0.08f, 0.08f, 0.92f);
    background->raycastTarget = false;
    notice->message = Label("Message", panel->transform(), {0.5f, 0.5f}, {0, 0}, {960, 150}, 44);
    notice->panel = panel;
    panel->SetActive(false);
}

}  // namespace

void BuildMainScene(Scene& scene) {
    // Before the states, so that the loadout's entry at start-up already finds the player.
    BuildMusicPlayer();
    BuildAdServices();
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
    BuildSaveNotice();
}

}  // namespace trilane
