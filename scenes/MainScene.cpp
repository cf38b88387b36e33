#include "scenes/MainScene.h"

#include <iterator>

#include "game/audio/MusicPlayer.h"
#include "game/character/AssetBundlesDatabaseHandler.h"
#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "game/progress/SaveNotice.h"
#include "game/track/TrackManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"
#include "scenes/AudioContentLoader.h"
#include "scenes/GameOverScreen.h"
#include "scenes/LoadoutScreen.h"
#include "scenes/RunScreen.h"
#include "scenes/RunWorld.h"
#include "scenes/Widgets.h"

namespace trilane {
namespace {

// Stem 0 is the screen's theme, always in; the layers join as the run speeds up (0 at the
// starting speed, 1 at top speed): the drums a few seconds in, the bass from 40 %, the lead from
// 70 %. Menus restart the stems, which silences every layer above 0.
constexpr float k_StemStartingRatios[] = {0.0f, 0.1f, 0.4f, 0.7f};
const char* const k_StemNames[] = {"Theme", "Drums", "Bass", "Lead"};
// A stem that is fully in; four of them together stay clear of clipping.
constexpr float k_StemVolume = 0.3f;
constexpr float k_EffectsLevelDb = -6.0f;

void BuildMusicPlayer() {
    LifecycleBatch batch;
    GameObject* object = GameObject::Create("MusicPlayer");
    // No mixer of its own: it follows AudioMixer::main(), the one the sources are routed through.
    auto* player = object->AddComponent<MusicPlayer>();
    player->maxVolume = k_StemVolume;
    // The authored levels a first launch copies into the player's settings: effects a little
    // under full, so that pickups sit over the music instead of drowning it.
    AudioMixer::main()->SetFloat("MasterSFXVolume", k_EffectsLevelDb);
    for (size_t i = 0; i < std::size(k_StemStartingRatios); ++i) {
        auto* source = GameObject::Create(k_StemNames[i], object->transform())->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->volume = 0;
        source->outputAudioMixerGroup = "Music";
        player->stems.push_back({source, nullptr, k_StemStartingRatios[i]});
    }
}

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
