/*
 * Drives the screen between a death and what follows it. Enter fills the display, and the track's
 * rerun flag decides how the run is settled. On a first death Enter offers a continue, and Exit
 * settles the run unless BackToRun has set the flag; on a second death Enter credits the
 * currencies at once, and m_CoinCredited keeps FinishRun from adding them again. The buttons must
 * change the flag before they call SwitchState, because Exit reads it inside that call.
 */
#include "game/flow/GameOverState.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadoutState.h"
#include "game/flow/RunFeedback.h"
#include "game/hooks/RunServices.h"
#include "game/progress/PlayerData.h"
#include "game/track/TrackManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/UI.h"

namespace trilane {
namespace {

using UI::SetShown;

const Color k_NewBestColor{1.0f, 0.82f, 0.2f, 1.0f};

// Hooks are optional: an unset one is skipped, since calling an empty std::function would throw.
void Ask(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

Ref<GameOverState> GameOverState::s_Instance;

GameOverState* GameOverState::Instance() { return s_Instance.get(); }

void GameOverState::Fields(FieldVisitor& v) {
    AState::Fields(v);
    v("trackManager", trackManager);
    v("canvas", canvas);
    v("missionPopup", missionPopup);
    v("gameOverTheme", gameOverTheme);
    v("adsButton", adsButton);
    v("miniLeaderboard", miniLeaderboard);
    v("fullLeaderboard", fullLeaderboard);
    v("addButton", addButton);
    v("runAgainButton", runAgainButton);
    v("loadoutButton", loadoutButton);
    v("watchReplayButton", watchReplayButton);
    v("newBestSound", newBestSound);
    v("scoreText", scoreText);
    v("titleText", titleText);
    v("audio", audio);
}

void GameOverState::Awake() {
    // The first screen to wake keeps the slot; another one takes it only when the stored reference
    // is empty.
    if (!s_Instance) s_Instance = this;
}

// ---- entering and leaving

void GameOverState::WatchReplay() { Ask(RunServices::hooks().watchReplay); }

void GameOverState::Enter(AState*) {
    SetShown(canvas.get(), true);
    ShowScore();
    FillMiniLeaderboard();
    ShowMissions();
    SetShown(adsButton.get(), false);
    SetShown(watchReplayButton.get(), static_cast<bool>(RunServices::hooks().watchReplay));
    if (GameObject* offer = addButton.get()) offer->SetActive(false);
    // Cleared on each entry, so the death that ends a continued run can be credited. This must
    // come before CreditCoins, which does nothing while the flag is set.
    m_CoinCredited = false;
    const bool rerun = trackManager && trackManager->isRerun();
    // A rerun has no continue left, so its totals are final here. On a first death nothing is
    // credited yet, because BackToRun may still carry the run on.
    if (rerun) CreditCoins();
    PlayTheme();
    if (!rerun) OfferContinue();
    Ask(RunServices::hooks().showInterstitialAd_P);
}

bool GameOverState::IsNewBest(int score, const std::vector<HighscoreEntry>& stored) {
    // Starting from 0 means an empty list is beaten by 1 but not by 0. With 120 and 300 stored,
    // 300 is no new best and 301 is.
    int best = 0;
    for (const HighscoreEntry& e : stored) best = std::max(best, e.score);
    return score > best;
}

// Before the score is entered among the stored ones, so that it is compared with those before it.
void GameOverState::ShowScore() {
    const int score = trackManager ? trackManager->score() : 0;
    const PlayerData* data = PlayerData::instance();
    m_NewBest = data && IsNewBest(score, data->highscores);
    m_SinceEnter = 0;
    if (Text* text = scoreText.get()) {
        text->text = std::to_string(score);
        text->color = m_NewBest ? k_NewBestColor : Color(1.0f);
    }
    if (Text* title = titleText.get()) {
        title->text = m_NewBest ? k_NewBestText : k_TitleText;
        title->color = m_NewBest ? k_NewBestColor : Color(1.0f);
    }
    if (m_NewBest) AudioSource::PlayOnce(audio.get(), newBestSound);
    // Runs the first step of the pop now, so the texts have their animated sizes before the next
    // regular tick.
    Tick();
}

void GameOverState::Tick() {
    m_SinceEnter += Time::unscaledDeltaTime();
    // The pop grows the glyphs, not the rectangles, so the screen's layout holds while it plays.
    const auto pop = [](Text* text, int& baseSize, float t) {
        if (!text) return;
        // The size at rest is read once, while the field is still 0. Reading it again later would
        // pick up a size this function has already scaled, and the text would drift from its
        // layout.
        if (baseSize <= 0) baseSize = text->fontSize;
        // A negative t means the pop has not begun, and scale 0 keeps the text invisible until
        // then. For a new best, 0.1 seconds after entering, the title has t = -0.15 and so size 0.
        const float s = t < 0 ? 0.0f : RunFeedback::PopScale(t);
        text->fontSize = static_cast<int>(std::lround(static_cast<float>(baseSize) * s));
    };
    pop(scoreText.get(), m_ScoreFontSize, m_SinceEnter);
    // A new best pops its title in just after the score, so the eye goes from one to the other.
    pop(titleText.get(), m_TitleFontSize, m_NewBest ? m_SinceEnter - 0.25f : RunFeedback::k_PopSeconds);
}

void GameOverState::FillMiniLeaderboard() {
    Leaderboard* board = miniLeaderboard.get();
    HighscoreUI* row = board ? board->playerEntry.get() : nullptr;
    if (!row) return;
    if (InputField* input = row->inputName.get()) {
        input->characterLimit = k_NameLimit;
        // A filter that was set on the field beforehand is kept; this one is a fallback.
        if (!input->contentFilter) input->contentFilter = &InputField::IsPrintable;
        if (const PlayerData* data = PlayerData::instance()) input->SetText(data->previousName);
    }
    if (row->score) row->score->text = std::to_string(trackManager ? trackManager->score() : 0);
    board->Populate();
}

void GameOverState::ShowMissions() {
    MissionUI* popup = missionPopup.get();
    if (!popup) return;
    const PlayerData* data = PlayerData::instance();
    if (data && data->AnyMissionComplete())
        popup->Open();
    else
        popup->Close();
}

void GameOverState::OfferContinue() {
    if (Button* button = adsButton.get()) {
        // An earlier ShowRewardedAd may have left the button disabled with another label, so both
        // are put back before it is shown.
        button->SetLabel(k_OfferText);
        button->interactable = true;
        SetShown(button, true);
    }
    if (GameObject* offer = addButton.get()) offer->SetActive(true);
    Analytics::CustomEvent("ad_offer");
}

void GameOverState::PlayTheme() {
    RunServices& services = RunServices::hooks();
    // When stem 0 already holds this theme the music is left playing, as restarting the stems
    // would be heard as a jump.
    if (!services.hasMusicPlayer() || services.getStem(0) == gameOverTheme) return;
    services.setStem(0, gameOverTheme);
    StartCoroutine(services.restartAllStems());
}

void GameOverState::Exit(AState*) {
    // The timer from ShowRewardedAd may still be pending; it must not relabel the button after the
    // screen has closed.
    CancelInvoke(k_NoAdText);
    SetShown(canvas.get(), false);
    if (fullLeaderboard) fullLeaderboard->Close();
    // RunAgain and GoToLoadout have cleared the flag by now, so the run is finished here.
    // BackToRun has set it, so the run goes on with nothing recorded.
    if (!(trackManager && trackManager->isRerun())) FinishRun();
}

// ---- the run's result

bool GameOverState::AddRunCurrencies() {
    PlayerData* data = PlayerData::instance();
    // Returns false both when the run is already credited and when there is no player data.
    // Callers take true as leave to report the amounts just added.
    if (m_CoinCredited || !data) return false;
    const CharacterInputController* runner = trackManager ? trackManager->characterController.get() : nullptr;
    // The amounts are kept in members because SendCurrencyAcquired reports them later, after the
    // save. A missing runner counts as zero.
    m_RunCoins = runner ? runner->coins() : 0;
    m_RunPremium = runner ? runner->premium() : 0;
    data->coins = Mathf::SaturatingAdd(data->coins, m_RunCoins);
    data->premium = Mathf::SaturatingAdd(data->premium, m_RunPremium);
    m_CoinCredited = true;
    return true;
}

// Must follow a successful AddRunCurrencies: the amounts come from that call, and new_balance is
// read from the player data after the addition. With 100 coins owned and 25 earned it reports
// amount 25 and balance 125.
void GameOverState::SendCurrencyAcquired() const {
    const PlayerData* data = PlayerData::instance();
    if (m_RunCoins > 0)
        Analytics::CustomEvent("currency_acquired", {{"item_name", std::string("fishbone")},
                                                     {"amount", m_RunCoins},
                                                     {"source", std::string("earned")},
                                                     {"new_balance", data->coins},
                                                     {"type", std::string("soft")}});
    if (m_RunPremium > 0)
        Analytics::CustomEvent("currency_acquired", {{"item_name", std::string("anchovies")},
                                                     {"amount", m_RunPremium},
                                                     {"source", std::string("earned")},
                                                     {"new_balance", data->premium},
                                                     {"type", std::string("hard")}});
}

void GameOverState::CreditCoins() {
    // A second call for the same run stops here, without another save or event.
    if (!AddRunCurrencies()) return;
    PlayerData::instance()->Save();
    SendCurrencyAcquired();
}

std::string GameOverState::EntryName(const std::string& typed) {
    // Only spaces and tabs at the ends are cut. For "  Ann Lee " first is 2 and last is 8, so 7
    // characters are kept: "Ann Lee". With nothing but blanks there is no first character, and the
    // default name is used.
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string::npos) return k_DefaultName;
    const auto last = typed.find_last_not_of(" \t");
    return typed.substr(first, last - first + 1);
}

// Needs player data to exist; FinishRun checks that before calling. A name that was really typed
// is remembered for the next run. The default is not stored as previousName but only shown in the
// field, so a player who left it blank is not given it as their own choice.
std::string GameOverState::TakeName() {
    HighscoreUI* row = miniLeaderboard ? miniLeaderboard->playerEntry.get() : nullptr;
    InputField* input = row ? row->inputName.get() : nullptr;
    const std::string typed = input ? input->text() : std::string();
    const std::string name = EntryName(typed);
    if (typed.find_first_not_of(" \t") != std::string::npos)
        PlayerData::instance()->previousName = name;
    else if (input)
        input->SetTextWithoutNotify(name);
    return name;
}

// Everything the run leaves is read before the track is ended; the one save comes after the
// end, so that a power-up the track gives back to the stock is saved with the result.
void GameOverState::FinishRun() {
    PlayerData* data = PlayerData::instance();
    TrackManager* track = trackManager.get();
    // Without player data or a track the run leaves no score, save or event.
    if (!data || !track) return;
    // False after a rerun whose coins were credited on entering, which keeps their event from
    // being sent twice.
    const bool creditedNow = AddRunCurrencies();
    const std::string name = TakeName();
    data->InsertScore(track->score(), name);
    const CharacterInputController* runner = track->characterController.get();
    const CharacterCollider* body = runner ? runner->characterCollider.get() : nullptr;
    // Held by value, so the event below does not depend on what End does to the runner. With no
    // collider the fields of an empty DeathEvent are sent.
    const DeathEvent death = body ? body->deathData() : DeathEvent{};
    track->End();
    data->Save();
    if (creditedNow) SendCurrencyAcquired();
    Analytics::CustomEvent("game_over", {{"coins", death.coins},
                                         {"premium", death.premium},
                                         {"obstacle_type", death.obstacleType},
                                         {"character_used", death.character},
                                         {"theme_used", death.themeUsed},
                                         {"score", death.score},
                                         {"world_distance", death.worldDistance}});
}

// ---- buttons

void GameOverState::RunAgain() {
    // Cleared before the switch for two readers: Exit of this state, which then finishes the run,
    // and Enter of the run state, which then starts a fresh one with full lives.
    if (trackManager) trackManager->SetIsRerun(false);
    if (GameManager* flow = manager.get()) flow->SwitchState("Game");
    Ask(RunServices::hooks().showInterstitialAd);
}

void GameOverState::GoToLoadout() {
    if (trackManager) trackManager->SetIsRerun(false);
    // The switch runs Exit, and with it FinishRun, before the advertisement is asked for, so the
    // result is already saved by then.
    if (GameManager* flow = manager.get()) flow->SwitchState("Loadout");
    Ask(RunServices::hooks().showInterstitialAd);
}

void GameOverState::GoToStore() {
    if (!SceneManager::IsRegistered(LoadoutState::k_ShopSceneName)) {
        Debug::LogWarning("The shop is not part of this build");
        return;
    }
    // Loaded additively, so the present scene and this screen stay in place beneath the shop.
    SceneManager::LoadScene(LoadoutState::k_ShopSceneName, LoadSceneMode::Additive);
}

void GameOverState::ShowRewardedAd() {
    Button* button = adsButton.get();
    if (button) {
        button->SetLabel(k_LoadingText);
        // Locked before the hook is called, so that a second press cannot ask for another ad while
        // this one is being answered.
        button->interactable = false;
    }
    const RunServices& services = RunServices::hooks();
    if (services.showRewardedAd) services.showRewardedAd(k_RewardType);
    if (services.fullScreenAdShowing && services.fullScreenAdShowing()) {
        // The ad covers the screen; closed before its reward, it leaves the offer as it was.
        if (button) {
            button->SetLabel(k_OfferText);
            button->interactable = true;
        }
        return;
    }
    // At most one timer is pending: a new press restarts the wait instead of being cut short by an
    // earlier one.
    CancelInvoke(k_NoAdText);
    // The callback holds a Ref rather than this, because the screen may be destroyed during the
    // wait; get() then returns null and nothing happens.
    Invoke(k_NoAdText, k_NoAdWait, [self = Ref<GameOverState>(this)] {
        if (GameOverState* over = self.get()) over->SayNoAdAvailable();
    });
}

void GameOverState::SayNoAdAvailable() {
    Button* button = adsButton.get();
    // The button may have gone while the timer ran.
    if (!button) return;
    button->SetLabel(k_NoAdText);
    button->interactable = true;
}

void GameOverState::OpenLeaderboard() {
    Leaderboard* full = fullLeaderboard.get();
    if (!full) return;
    full->forcePlayerDisplay = false;
    full->displayPlayer = true;
    const HighscoreUI* mini = miniLeaderboard ? miniLeaderboard->playerEntry.get() : nullptr;
    if (HighscoreUI* row = full->playerEntry.get()) {
        // Goes through EntryName, so the list shows the name the score would be entered under,
        // default included. Nothing is stored here; that waits for FinishRun.
        if (row->playerName && mini && mini->inputName) row->playerName->text = EntryName(mini->inputName->text());
        if (row->score) row->score->text = std::to_string(trackManager ? trackManager->score() : 0);
    }
    full->Open();
}

void GameOverState::OpenGooglePlayLink(const std::string& link) { Application::OpenURL(link); }

void GameOverState::BackToRun() {
    TrackManager* track = trackManager.get();
    GameManager* flow = manager.get();
    // A reward may arrive late or twice. Once the player has left, this state is no longer on top,
    // and once the run has been continued the flag is set; either way the call changes nothing.
    if (!track || !flow || flow->topState() != this || track->isRerun()) return;
    // Must be set before SwitchState. Otherwise Exit would finish the run and end its track, and
    // the run state's Enter would reset the lives.
    track->SetIsRerun(true);
    // A runner who died with 0 lives returns with 1. Left at 0, the first tick of the run state
    // would start the death again.
    if (CharacterInputController* runner = track->characterController.get())
        runner->SetCurrentLife(runner->currentLife() + 1);
    flow->SwitchState("Game");
}

}  // namespace trilane
