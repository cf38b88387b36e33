#pragma once
// The run screen's state ("Game"): starts the track, keeps the heads-up display up to date every
// frame, ticks the active power-ups and shows an icon for each, applies the run's modifier,
// handles the pause menu, and when the character has no lives left plays the death and moves to
// "GameOver" two seconds later (scaled time). Entered from the loadout for a fresh run, and from
// the game-over screen for a fresh run or, with the track's isRerun set, to continue the same run:
// score, distance, time and lives then carry over.
//
// A run the loadout marks as the player's first (teachMoves) shows the first-run hints; a
// continued run keeps them where they were, any other run shows none.
//
// Escape pauses and, pressed again, resumes. Application pause and resume (backgrounding) do
// nothing here. Tick and UpdateUI allocate
// nothing in steady state: read-outs are formatted into fixed buffers and a Text's string is only
// assigned when it changes. Main thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/character/Character.h"
#include "game/flow/AState.h"
#include "game/flow/FirstRunHints.h"
#include "game/flow/Modifier.h"
#include "game/flow/PowerupIcon.h"
#include "game/flow/RunFeedback.h"
#include "game/track/PlacementPool.h"
#include "game/track/ThemeData.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace trilane {

class CharacterInputController;
class Consumable;
class TrackManager;

class GameState : public AState {
    TRILANE_COMPONENT(GameState)
public:
    static constexpr int k_MaxLives = 3;
    // The character animator's boolean "Dead".
    static const int s_DeadHash;

    Ref<Canvas> canvas;                    // the run screen; shown on Enter, hidden on Exit
    Ref<TrackManager> trackManager;        // track, runner, score, multiplier, distance, countdown
    std::shared_ptr<AudioClip> gameTheme;  // run music for stem 0 of the music player
    Ref<Text> coinText, premiumText, scoreText, distanceText, multiplierText, countdownText;
    Ref<RectTransform> powerupZone;        // parent of the power-up icons
    Ref<RectTransform> lifeRectTransform;  // its first k_MaxLives children carry the hearts' images
    Ref<RectTransform> pauseMenu;          // pause panel
    Ref<RectTransform> wholeUI;            // in-run HUD panel
    Ref<Button> pauseButton;
    Ref<Image> inventoryIcon;            // held power-up; its parent object is shown while one is held
    Ref<PowerupIcon> PowerupIconPrefab;  // template, one copy per active power-up
    Ref<FirstRunHints> firstRunHints;    // how to swipe, on the player's first run
    // The challenge's mark ("SPRINT 1000 m", "WEEKLY #52", "ONE LIFE"); hidden on a normal run.
    Ref<Text> challengeMark;
    Ref<RunFeedback> feedback;  // flashes, pops and speed effects; told of each fresh run
    // The next fresh run is the player's first: it teaches the moves. Set by the loadout for the
    // run that takes ftueLevel to 2; used up by Enter.
    bool teachMoves = false;
    // Keeps a template built by scene code alive; templates from packages are owned there.
    std::shared_ptr<GameObject> ownedIconTemplate;
    // Rules of this run; the loadout hands one over before each fresh run. Never null.
    std::shared_ptr<Modifier> currentModifier = std::make_shared<Modifier>();

    // Content of a fresh run built in code (tests, benchmarks, tools): when both are set the
    // track begins with them instead of the player's character and theme from the databases.
    Ref<Character> runCharacter;
    std::shared_ptr<ThemeData> runTheme;

    void Fields(FieldVisitor& v) override;

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;
    std::string GetName() const override { return "Game"; }

    // Pause button: stops time, audio and the track and shows the pause menu. Does nothing
    // while dying or when the audio is already paused.
    void Pause();
    // Resume button: undoes Pause; the track moves again only if it was moving.
    void Resume();
    // Quit button: abandons the run (nothing is credited), restores time and audio, ends the
    // track, saves the player data (with the held power-up the track gave back), shows the
    // loadout and asks for an interstitial advertisement.
    void QuitToLoadout();
    void UpdateUI();
    // Ends the run: stops the track, waits 2 s of scaled time, then lets the modifier decide.
    Routine WaitForGameOver();

    bool isFinished() const { return m_Finished; }
    float timeSinceStart() const { return m_TimeSinceStart; }
    const std::vector<Ref<PowerupIcon>>& powerupIcons() const { return m_PowerupIcons; }

    // HUD read-outs, written into the caller's buffer; the view points into it.
    using Label = std::array<char, 32>;
    static std::string_view IntegerLabel(int value, Label& buffer);          // "42"
    static std::string_view MultiplierLabel(int multiplier, Label& buffer);  // "x 2"
    static std::string_view DistanceLabel(float metres, Label& buffer);      // 123.9 -> "123m"
    // The countdown shows the smallest whole number not below t, growing from nothing to full
    // size during its second; a negative t (the run has started) shrinks it to nothing.
    static int CountdownNumber(float timeToStart);
    static float CountdownScale(float timeToStart);
    // What the countdown says: "3", "2", "1", then "GO!" from 0 on.
    static constexpr const char* k_GoText = "GO!";
    static std::string_view CountdownLabel(float timeToStart, Label& buffer);
    // Seconds "GO!" stays once the run moves, and its size sinceGo seconds after: it bursts in
    // large and settles, then shrinks away at the end.
    static constexpr float k_GoSeconds = 0.8f;
    static float GoScale(float sinceGo);

private:
    CharacterInputController* Controller() const;
    void ShowRunPanels();
    void ShowChallengeMark();
    void BeginTrack();
    void BeginHints(bool rerun);
    void FindHearts();
    void PlayTheme();
    void StartDying(CharacterInputController& controller);
    void TickPowerups(CharacterInputController& controller);
    void EndPowerup(CharacterInputController& controller, Consumable* consumable, PowerupIcon* icon);
    void ShowIcon(Consumable& consumable);
    PowerupIcon* IconOf(const Consumable* consumable) const;
    void DestroyIcons();
    void ReserveIcons();
    void PutAwayIcon(PowerupIcon* icon);
    void UpdateHearts(int life);
    void UpdateCountdown(float timeToStart);
    void UpdateInventory(const CharacterInputController& controller);

    bool m_Finished = false;
    float m_TimeSinceStart = 0;
    std::vector<Ref<PowerupIcon>> m_PowerupIcons;
    // Copies of PowerupIconPrefab made on entering the run, so that a pick-up's icon allocates
    // nothing; an icon that is done goes back to it.
    PlacementPool m_IconPool;
    std::array<Ref<Image>, k_MaxLives> m_LifeHearts;
    Ref<RectTransform> m_CountdownRectTransform;
    float m_SinceGo = 1e6f;  // seconds since the countdown reached 0; large while none ran
    bool m_WasMoving = false;
    // The track's seed before a modifier's OnRunStart; given back on Exit so that a seeded
    // challenge does not seed the runs that follow it.
    int m_TrackSeedBeforeRun = -1;
    // Scratch lists of the power-up pass; their capacity is kept between frames.
    std::vector<Ref<Consumable>> m_EndedConsumables;
    std::vector<Ref<PowerupIcon>> m_EndedIcons;
};

}  // namespace trilane
