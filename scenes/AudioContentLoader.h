#pragma once
// Brings the music and the shared sound effects into a scene: loads the two audio packages
// asynchronously when the scene starts, after what the loadout's GO needs, and, as each arrives, hands its clips to the
// screens' theme fields, the music player's layer stems, the runner's and its collision body's sound fields, the
// countdown's audio source, the run's feedback and the game-over screen (each where the scene has one), and makes the
// press sound of every button. A screen entered before its theme arrived (the loadout, at start-up) gets its music
// then, as its entry would have started it; a scene without the game's states (the title) plays the menu theme. The
// packages stay loaded, so a scene built after another one brought the music in hands the themes over at once
// (UseLoadedThemes) and the music plays on across the change. A missing or damaged package, or a missing clip, is
// logged; the game goes on without those sounds. Main thread only.
#include <string>
#include <vector>

#include "platform/assets/AssetBundle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace trilane {

class AState;
class CharacterCollider;
class CharacterInputController;
class GameOverState;
class GameState;
class LoadoutState;

class AudioContentLoader : public Component {
    TRILANE_COMPONENT(AudioContentLoader)
public:
    std::string musicPackage = "audio/music";      // themes and layers
    std::string effectsPackage = "audio/effects";  // pick-ups, slide, power-up use, countdown
    // Entries of the music package for stems 1, 2, ... in order (stem 0 is the screen's theme).
    std::vector<std::string> layerClips = {"drumsLayer", "bassLayer", "leadLayer"};

    Ref<LoadoutState> loadout;
    Ref<GameState> run;
    Ref<GameOverState> gameOver;
    Ref<CharacterInputController> controller;
    Ref<CharacterCollider> collider;
    Ref<AudioSource> countdownSource;
    // Plays the press sound of every button; made on this object when the effects arrive if unset.
    Ref<AudioSource> pressSource;

    void Fields(FieldVisitor& v) override;
    void Start() override;

    // What the loadout's GO needs first (in a scene with the loadout, until its databases are
    // loaded; on the title, the packages they load from), then both packages, music first;
    // resumes on later frames.
    Routine Load();
    // Gives the screens their themes now when the music package is already loaded; call it while
    // the scene is built, before a screen is entered.
    void UseLoadedThemes();

private:
    Routine WaitForWhatGoNeeds();
    Routine LoadPackage(std::string package, std::shared_ptr<AssetBundle>& out);
    void UseThemes(AssetBundle& bundle);
    void UseMusic(AssetBundle& bundle);
    void UseEffects(AssetBundle& bundle);
    void UsePressSound(AssetBundle& bundle);
    // Starts the entered screen's theme if the music player does not play it yet; otherwise
    // restarts the stems when new layers came, so they take effect.
    void PlayEnteredTheme(bool layersChanged);
    // The theme of the state on screen; the menu theme when the scene has no states.
    std::shared_ptr<AudioClip> EnteredTheme(AState*& entered) const;

    std::shared_ptr<AudioClip> m_MenuTheme;
};

}  // namespace trilane
