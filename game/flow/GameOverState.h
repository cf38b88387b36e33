#pragma once
// The game-over screen's state ("GameOver"), entered when the runner has died. It shows the
// run's score among the best scores with the player's name ready to edit, opens the missions
// popup when a mission is complete, and on the first death of a run offers one continue for a
// rewarded advertisement ("AD for 1-up").
//
// Finishing a run happens exactly once, when the player leaves for a fresh run or the loadout:
// the run's coins and premium are credited (one "currency_acquired" per currency with a
// positive amount), the score is entered under the typed name (an empty name enters
// "Pelmory"), the track is ended, the save is written once and "game_over" is sent. A continued
// run is credited when its second death shows this screen (saved at once, so nothing is lost if
// the app is closed there); leaving afterwards finishes it without crediting again and no
// continue is offered. Interstitial advertisements are asked for on entering and on leaving.
// A rewarded advertisement that cannot be had says so on the offer's button.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "game/flow/AState.h"
#include "game/progress/HighscoreEntry.h"
#include "game/progress/Leaderboard.h"
#include "game/progress/MissionUI.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace trilane {

class TrackManager;

class GameOverState : public AState {
    TRILANE_COMPONENT(GameOverState)
public:
    static constexpr const char* k_RewardType = "Over";
    static constexpr const char* k_DefaultName = "Pelmory";
    static constexpr const char* k_OfferText = "AD for 1-up";
    static constexpr const char* k_LoadingText = "Loading ad";
    static constexpr const char* k_NoAdText = "No ad available";
    // Seconds the offer says "Loading ad" when no ad was ready, time enough for a fresh load to
    // answer; then it says k_NoAdText and can be pressed again.
    static constexpr float k_NoAdWait = 3.0f;
    // A typed name keeps at most this many characters.
    static constexpr int k_NameLimit = 16;
    static constexpr const char* k_TitleText = "GAME OVER";
    static constexpr const char* k_NewBestText = "New best!";

    Ref<TrackManager> trackManager;             // the finished run
    Ref<Canvas> canvas;                         // the screen; shown on Enter, hidden on Exit
    Ref<MissionUI> missionPopup;                // opened on Enter when a mission is complete
    std::shared_ptr<AudioClip> gameOverTheme;   // music for stem 0
    std::shared_ptr<AudioClip> newBestSound;    // played when the run beat the best stored score
    Ref<Text> scoreText;                        // the run's score, large
    Ref<Text> titleText;                        // "GAME OVER", or k_NewBestText after a new best
    Ref<AudioSource> audio;                     // plays newBestSound
    Ref<Button> adsButton;                      // continue for an advertisement; its label shows the offer
    Ref<Leaderboard> miniLeaderboard;           // short list with the player's editable row
    Ref<Leaderboard> fullLeaderboard;           // every stored score, opened on request
    Ref<GameObject> addButton;                  // the continue offer's panel, around adsButton
    Ref<Button> runAgainButton, loadoutButton;  // call RunAgain and GoToLoadout
    Ref<Button> watchReplayButton;              // "Watch replay"; shown only where replays can be watched

    // The screen's state, once one has woken; null when it is gone. The ad controller's "Over"
    // reward reaches BackToRun through it.
    static GameOverState* Instance();

    void Fields(FieldVisitor& v) override;
    void Awake() override;

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    // Pops the score in, and after a new best the title too.
    void Tick() override;
    std::string GetName() const override { return "GameOver"; }

    // Buttons.
    void RunAgain();
    void GoToLoadout();
    // Plays the run just played again (RunServices::watchReplay); nothing where there is none.
    void WatchReplay();
    // Opens the shop scene on top of this screen, when the game has one.
    void GoToStore();
    // The offer's button: shows the rewarded ad when one is ready; otherwise "Loading ad" while a
    // fresh one loads, then "No ad available" with the button pressable again.
    void ShowRewardedAd();
    void OpenLeaderboard();
    void OpenGooglePlayLink(const std::string& link);

    // The "Over" reward: one more life and back to the same run. Only while this screen is up
    // and the run has not been continued yet; otherwise it is ignored.
    void BackToRun();
    // Adds the run's currencies to the player's balances and saves, once per run.
    void CreditCoins();

    bool coinCredited() const { return m_CoinCredited; }
    // Whether the run on screen beat every score stored before it (and scored at all).
    bool newBest() const { return m_NewBest; }
    // A score beats the stored best when it is above it, or above 0 when none is stored.
    static bool IsNewBest(int score, const std::vector<HighscoreEntry>& stored);
    // The name the score enters under: the typed one trimmed of surrounding spaces, or
    // "Pelmory" when nothing is left.
    static std::string EntryName(const std::string& typed);

private:
    void FillMiniLeaderboard();
    void ShowScore();
    void ShowMissions();
    void OfferContinue();
    void SayNoAdAvailable();
    void PlayTheme();
    // Adds the currencies to the balances without saving; whether it did.
    bool AddRunCurrencies();
    void SendCurrencyAcquired() const;
    void FinishRun();
    std::string TakeName();

    bool m_CoinCredited = false;
    bool m_NewBest = false;
    float m_SinceEnter = 0;
    int m_ScoreFontSize = 0, m_TitleFontSize = 0;  // the texts' sizes at rest
    int m_RunCoins = 0;
    int m_RunPremium = 0;

    static Ref<GameOverState> s_Instance;
};

}  // namespace trilane
