#include "scenes/AudioContentLoader.h"

#include "game/audio/MusicPlayer.h"
#include "game/character/CharacterCollider.h"
#include "game/character/CharacterDatabase.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/AssetBundlesDatabaseHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/LoadoutState.h"
#include "game/hooks/RunServices.h"
#include "game/track/ThemeDatabase.h"
#include "platform/assets/AssetBundles.h"
#include "platform/core/Debug.h"
#include "platform/ui/Button.h"

namespace trilane {
namespace {

std::shared_ptr<AudioClip> Clip(AssetBundle& bundle, const std::string& entry) {
    // A missing entry is logged by the bundle with the package's name.
    return bundle.Contains(entry) ? bundle.LoadAsset<AudioClip>(entry) : nullptr;
}

std::shared_ptr<AudioClip> RequiredClip(AssetBundle& bundle, const std::string& entry) {
    std::shared_ptr<AudioClip> clip = Clip(bundle, entry);
    if (!clip) Debug::LogError(bundle.name() + ": no sound \"" + entry + "\"; it stays silent");
    return clip;
}

}  // namespace

void AudioContentLoader::Fields(FieldVisitor& v) {
    v("musicPackage", musicPackage);
    v("effectsPackage", effectsPackage);
    v("layerClips", layerClips);
    v("loadout", loadout);
    v("run", run);
    v("gameOver", gameOver);
    v("controller", controller);
    v("collider", collider);
    v("countdownSource", countdownSource);
    v("pressSource", pressSource);
}

void AudioContentLoader::Start() { StartCoroutine(Load()); }

Routine AudioContentLoader::Load() {
    // The same folder the databases read; a second Initialize there joins the first.
    co_await AssetBundles::Initialize();
    co_await WaitForWhatGoNeeds();
    std::shared_ptr<AssetBundle> bundle;
    co_await LoadPackage(musicPackage, bundle);
    if (bundle) UseMusic(*bundle);
    bundle.reset();
    co_await LoadPackage(effectsPackage, bundle);
    if (bundle) UseEffects(*bundle);
}

// The packages are read one at a time: the few megabytes of music would hold up the loadout's
// GO if they went first, so the music starts a moment later instead.
Routine AudioContentLoader::WaitForWhatGoNeeds() {
    if (loadout) {
        // The loadout's databases load from the same packages; the music waits until GO can be
        // pressed, and the entered screen gets its theme when it arrives.
        co_await WaitUntil{[] { return CharacterDatabase::loaded() && ThemeDatabase::loaded(); }};
        co_return;
    }
    // The title: the player may press START at any moment, so what GO needs is read first.
    std::vector<std::shared_ptr<AssetBundleCreateRequest>> first;
    for (const std::string& package : AssetBundlesDatabaseHandler::DatabasePackages())
        first.push_back(AssetBundles::LoadAssetBundleAsync(package));
    for (auto& request : first) co_await request;
}

Routine AudioContentLoader::LoadPackage(std::string package, std::shared_ptr<AssetBundle>& out) {
    const AssetBundleManifest* manifest = AssetBundles::manifest();
    if (!manifest || !manifest->Contains(package)) {
        Debug::LogError("No audio package \"" + package + "\" in the content; the game plays without its sounds");
        co_return;
    }
    auto request = AssetBundles::LoadAssetBundleAsync(package);
    co_await request;
    out = request->assetBundle();
    if (!out) Debug::LogError("Audio package \"" + package + "\" did not load; the game plays without its sounds");
}

void AudioContentLoader::UseLoadedThemes() {
    if (std::shared_ptr<AssetBundle> bundle = AssetBundles::GetLoadedAssetBundle(musicPackage)) UseThemes(*bundle);
}

void AudioContentLoader::UseThemes(AssetBundle& bundle) {
    m_MenuTheme = RequiredClip(bundle, "menuTheme");
    if (LoadoutState* state = loadout.get()) state->menuTheme = m_MenuTheme;
    if (GameState* state = run.get()) state->gameTheme = RequiredClip(bundle, "gameTheme");
    if (GameOverState* state = gameOver.get()) state->gameOverTheme = RequiredClip(bundle, "gameOverTheme");
}

void AudioContentLoader::UseMusic(AssetBundle& bundle) {
    UseThemes(bundle);
    RunServices& services = RunServices::hooks();
    bool layersChanged = false;
    for (size_t i = 0; i < layerClips.size() && services.hasMusicPlayer(); ++i) {
        const int stem = static_cast<int>(i) + 1;
        std::shared_ptr<AudioClip> clip = RequiredClip(bundle, layerClips[i]);
        // The layers an earlier scene brought in play on untouched.
        if (!clip || services.getStem(stem) == clip) continue;
        services.setStem(stem, std::move(clip));
        layersChanged = true;
    }
    PlayEnteredTheme(layersChanged);
}

void AudioContentLoader::UseEffects(AssetBundle& bundle) {
    if (CharacterCollider* body = collider.get()) {
        body->coinSound = RequiredClip(bundle, "coinSound");
        body->premiumSound = RequiredClip(bundle, "premiumSound");
    }
    if (CharacterInputController* runner = controller.get()) {
        runner->slideSound = RequiredClip(bundle, "slideSound");
        runner->powerUpUseSound = RequiredClip(bundle, "powerUpUseSound");
    }
    if (AudioSource* source = countdownSource.get()) source->clip = RequiredClip(bundle, "countdownSound");
    if (GameState* state = run.get())
        if (RunFeedback* feedback = state->feedback.get()) {
            feedback->hurtSound = RequiredClip(bundle, "hurtSound");
            feedback->milestoneSound = RequiredClip(bundle, "milestoneSound");
        }
    if (GameOverState* state = gameOver.get()) state->newBestSound = RequiredClip(bundle, "newBestSound");
    UsePressSound(bundle);
}

void AudioContentLoader::UsePressSound(AssetBundle& bundle) {
    if (!pressSource) {
        // Heard over the pause menu too: the buttons there are pressed while the game is paused.
        auto* source = gameObject()->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->outputAudioMixerGroup = "SFX";
        source->ignoreListenerPause = true;
        pressSource = source;
    }
    Button::SetPressSound(pressSource.get(), RequiredClip(bundle, "buttonSound"));
}

std::shared_ptr<AudioClip> AudioContentLoader::EnteredTheme(AState*& entered) const {
    GameManager* manager = GameManager::instance();
    entered = manager ? manager->topState() : nullptr;
    if (!manager) return m_MenuTheme;
    if (entered && entered == loadout.get()) return loadout->menuTheme;
    if (entered && entered == run.get()) return run->gameTheme;
    if (entered && entered == gameOver.get()) return gameOver->gameOverTheme;
    return nullptr;
}

void AudioContentLoader::PlayEnteredTheme(bool layersChanged) {
    RunServices& services = RunServices::hooks();
    if (!services.hasMusicPlayer()) return;
    AState* entered = nullptr;
    std::shared_ptr<AudioClip> theme = EnteredTheme(entered);
    const bool themeChanged = theme && services.getStem(0) != theme;
    if (themeChanged) services.setStem(0, theme);
    if (!themeChanged && !layersChanged) return;
    // On the state that wanted the theme, as its entry would have; the player itself otherwise.
    Component* owner = themeChanged && entered ? static_cast<Component*>(entered) : MusicPlayer::instance();
    if (owner) owner->StartCoroutine(services.restartAllStems());
}

}  // namespace trilane
