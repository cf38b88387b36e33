/*
 * Drives a run from its countdown to the switch to the game-over screen. Enter prepares the track,
 * the hearts and the icon pool; a Tick then handles death, power-ups, display and modifier in that
 * order. When no life is left, WaitForGameOver sets m_Finished, which stops Tick until the next
 * Enter. The track's rerun flag tells a continued run from a fresh one, and currentModifier is
 * called at the start, on ticks and at the end, where it can hold back the switch.
 */
#include "game/flow/GameState.h"

#include <charconv>
#include <cmath>

#include "game/character/CharacterCollider.h"
#include "game/character/CharacterInputController.h"
#include "game/character/Consumable.h"
#include "game/flow/ChallengeRun.h"
#include "game/flow/GameManager.h"
#include "game/hooks/RunServices.h"
#include "game/progress/PlayerData.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/TrackManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Shader.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UI.h"

namespace trilane {
namespace {

using UI::SetShown;
using UI::ShowText;

constexpr float k_GameOverDelay = 2.0f;  // seconds of scaled time between the death and game over
const Color k_LifeColor{1.0f, 1.0f, 1.0f, 1.0f};
const Color k_LostLifeColor{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

// Hashed once for the program, so setting the parameter on a death needs no string lookup.
const int GameState::s_DeadHash = Animator::StringToHash("Dead");

void GameState::Fields(FieldVisitor& v) {
    AState::Fields(v);
    v("canvas", canvas);
    v("trackManager", trackManager);
    v("gameTheme", gameTheme);
    v("coinText", coinText);
    v("premiumText", premiumText);
    v("scoreText", scoreText);
    v("distanceText", distanceText);
    v("multiplierText", multiplierText);
    v("countdownText", countdownText);
    v("powerupZone", powerupZone);
    v("lifeRectTransform", lifeRectTransform);
    v("pauseMenu", pauseMenu);
    v("wholeUI", wholeUI);
    v("pauseButton", pauseButton);
    v("inventoryIcon", inventoryIcon);
    v("PowerupIconPrefab", PowerupIconPrefab);
    v("firstRunHints", firstRunHints);
    v("feedback", feedback);
    v("teachMoves", teachMoves);
    v("runCharacter", runCharacter);
    v("runTheme", runTheme);
    v("challengeMark", challengeMark);
}

CharacterInputController* GameState::Controller() const {
    TrackManager* track = trackManager.get();
    return track ? track->characterController.get() : nullptr;
}

// ---- entering and leaving

void GameState::Enter(AState*) {
    ShowRunPanels();
    m_CountdownRectTransform = UI::RectOf(countdownText.get());
    TrackManager* track = trackManager.get();
    CharacterInputController* controller = Controller();
    const bool rerun = track && track->isRerun();
    // A continued run keeps its elapsed time, the life it was given by BackToRun and the seed
    // remembered when it first began.
    if (!rerun) {
        m_TimeSinceStart = 0;
        if (controller) controller->SetCurrentLife(controller->maxLife);
        // Read before OnRunStart and Begin, either of which may change the seed; Exit puts this
        // value back.
        if (track) m_TrackSeedBeforeRun = track->trackSeed();
    }
    // A plain Modifier stands in when none was chosen, which lets Tick call currentModifier
    // without a null check.
    if (!currentModifier) currentModifier = std::make_shared<Modifier>();
    currentModifier->OnRunStart(*this);
    ShowChallengeMark();
    BeginTrack();
    BeginHints(rerun);
    if (RunFeedback* f = feedback.get()) f->BeginRun(rerun);
    // Far beyond the end of the "GO!" animation, so GoScale gives 0 and no "GO!" shows unless a
    // countdown has been seen first.
    m_SinceGo = 1e6f;
    FindHearts();
    // Ticking was stopped by the previous death and has to be allowed again for a continue.
    m_Finished = false;
    // Icons left from before go back first, so the pool is reserved with them already returned.
    DestroyIcons();
    ReserveIcons();
    PlayTheme();
    // The screen is drawn this frame, before the first tick refreshes it.
    UpdateUI();
}

void GameState::ShowChallengeMark() {
    // The cast gives null for modifiers of other kinds, and the mark is then hidden.
    const auto* challenge = dynamic_cast<const ChallengeRun*>(currentModifier.get());
    SetShown(challengeMark.get(), challenge != nullptr);
    if (challenge) ShowText(challengeMark.get(), challenge->HudMark());
}

void GameState::ShowRunPanels() {
    SetShown(canvas.get(), true);
    SetShown(pauseMenu.get(), false);
    SetShown(wholeUI.get(), true);
    SetShown(pauseButton.get(), true);
}

void GameState::BeginTrack() {
    TrackManager* track = trackManager.get();
    if (!track) return;
    // The preset character and theme count only when both are set and the run is fresh. In all
    // other cases the track begins with its own choice.
    if (runCharacter && runTheme && !track->isRerun())
        track->Begin(runCharacter.get(), runTheme);
    else
        track->Begin();
}

void GameState::BeginHints(bool rerun) {
    const bool teach = teachMoves;
    // Consumed before the early returns, so a request to teach is good for one entry, even when
    // that entry shows no hints.
    teachMoves = false;
    FirstRunHints* hints = firstRunHints.get();
    if (!hints || rerun) return;
    if (CharacterInputController* controller = Controller(); teach && controller)
        hints->Begin(*controller);
    else
        hints->Clear();
}

void GameState::FindHearts() {
    Transform* lives = lifeRectTransform ? lifeRectTransform->transform() : nullptr;
    for (int i = 0; i < k_MaxLives; ++i) {
        // Slots beyond the children of the lives row become null, and UpdateHearts passes over
        // them. Assigning each slot also drops references from an earlier run.
        Transform* child = lives && i < lives->childCount() ? lives->GetChild(i) : nullptr;
        m_LifeHearts[static_cast<size_t>(i)] = child ? child->gameObject()->GetComponent<Image>() : nullptr;
    }
}

void GameState::PlayTheme() {
    RunServices& services = RunServices::hooks();
    if (!services.hasMusicPlayer() || services.getStem(0) == gameTheme) return;
    services.setStem(0, gameTheme);
    StartCoroutine(services.restartAllStems());
}

void GameState::Exit(AState*) {
    SetShown(canvas.get(), false);
    DestroyIcons();
    // Undoes whatever the run did to the seed, so the next run does not inherit it.
    if (TrackManager* track = trackManager.get()) track->SetTrackSeed(m_TrackSeedBeforeRun);
}

void GameState::DestroyIcons() {
    for (auto& icon : m_PowerupIcons) PutAwayIcon(icon.get());
    m_PowerupIcons.clear();
}

void GameState::ReserveIcons() {
    const PowerupIcon* prefab = PowerupIconPrefab.get();
    const TrackManager* track = trackManager.get();
    const ConsumableDatabase* kinds = track ? track->consumableDatabase.get() : nullptr;
    // Without a prefab or a database there is no count to reserve for; the lists then grow as
    // needed.
    if (!prefab || !kinds) return;
    // Power-ups of one kind share an icon (a second one restarts the first), so there are at most
    // as many at once as there are kinds.
    const int count = static_cast<int>(kinds->consumbales.size());
    m_IconPool.Reserve(*prefab->gameObject(), count);
    m_PowerupIcons.reserve(static_cast<size_t>(count));
    m_EndedConsumables.reserve(static_cast<size_t>(count));
    m_EndedIcons.reserve(static_cast<size_t>(count));
    if (RectTransform* zone = powerupZone.get()) {
        zone->transform()->ReserveChildren(count);
        if (auto* layout = zone->GetComponent<LayoutGroup>()) layout->ReserveChildren(static_cast<size_t>(count));
    }
}

void GameState::PutAwayIcon(PowerupIcon* icon) {
    if (!icon) return;
    // When the pool does not take the icon back, it is destroyed so that it does not stay in the
    // scene.
    if (!m_IconPool.Give(icon->gameObject())) Destroy(icon->gameObject());
}

// ---- every frame

void GameState::Tick() {
    // After a death this also blocks Escape, so the pause menu cannot open during the wait for
    // game over.
    if (m_Finished) return;
    // Escape (the phone's back button) toggles the pause menu, like its buttons.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // The listener's pause flag doubles as the game's paused state: Pause sets it, and Resume
        // and QuitToLoadout clear it.
        if (AudioListener::pause)
            Resume();
        else
            Pause();
    }
    CharacterInputController* controller = Controller();
    if (!controller) return;
    // Ticks go on during a pause, but with a time scale of 0 this adds nothing.
    m_TimeSinceStart += Time::deltaTime();
    if (controller->currentLife() <= 0) StartDying(*controller);
    TickPowerups(*controller);
    UpdateUI();
    currentModifier->OnRunTick(*this);
}

void GameState::StartDying(CharacterInputController& controller) {
    SetShown(pauseButton.get(), false);
    // Cleaned before TickPowerups runs in the same tick, so power-ups that were active do not get
    // another step after the death.
    controller.CleanConsumable();
    // The power-ups are gone, so are their icons.
    DestroyIcons();
    if (Character* character = controller.character.get())
        if (Animator* animator = character->animator.get()) animator->SetBool(s_DeadHash, true);
    if (CharacterCollider* body = controller.characterCollider.get())
        if (ParticleSystem* ko = body->koParticle.get()) ko->gameObject()->SetActive(true);
    // The routine sets m_Finished, and from then on Tick returns at its first line, so the death
    // is not started again.
    StartCoroutine(WaitForGameOver());
}

void GameState::TickPowerups(CharacterInputController& controller) {
    m_EndedConsumables.clear();
    m_EndedIcons.clear();
    auto& active = controller.consumables();
    for (size_t i = 0; i < active.size(); ++i) {
        Consumable* consumable = active[i].get();
        if (!consumable) continue;
        // Looked up before the power-up ticks, and null on its first tick. The icon is created
        // further down, once the power-up has proved still active.
        PowerupIcon* icon = IconOf(consumable);
        consumable->Tick(&controller);
        if (!consumable->active()) {
            m_EndedConsumables.push_back(consumable);
            // Pushed even when null, so that both lists keep the same length and index i means the
            // same power-up in each.
            m_EndedIcons.push_back(icon);
        } else if (!icon) {
            ShowIcon(*consumable);
        }
    }
    // Ending waits until the loop is over because EndPowerup erases from the list being walked;
    // erasing there would make the loop skip the next entry.
    for (size_t i = 0; i < m_EndedConsumables.size(); ++i)
        EndPowerup(controller, m_EndedConsumables[i].get(), m_EndedIcons[i].get());
}

PowerupIcon* GameState::IconOf(const Consumable* consumable) const {
    for (const auto& icon : m_PowerupIcons)
        if (icon && icon->linkedConsumable.get() == consumable) return icon.get();
    return nullptr;
}

void GameState::ShowIcon(Consumable& consumable) {
    PowerupIcon* prefab = PowerupIconPrefab.get();
    if (!prefab) return;
    const Transform* source = prefab->transform();
    GameObject* copy = m_IconPool.Take(*prefab->gameObject(), source->localPosition(), source->localRotation());
    auto* icon = copy->GetComponent<PowerupIcon>();
    icon->linkedConsumable = &consumable;
    if (RectTransform* zone = powerupZone.get()) copy->transform()->SetParent(zone->transform(), false);
    m_PowerupIcons.push_back(icon);
}

void GameState::EndPowerup(CharacterInputController& controller, Consumable* consumable, PowerupIcon* icon) {
    if (!consumable) return;
    // Ended runs while the object still exists and is still in the controller's list; destruction
    // and removal follow.
    consumable->Ended(&controller);
    Destroy(consumable->gameObject());
    PutAwayIcon(icon);
    auto& active = controller.consumables();
    // Searched by pointer, as indices shift. If entries 0 and 2 of three end together, the second
    // sits at index 1 once the first is erased.
    for (size_t i = 0; i < active.size(); ++i)
        if (active[i].get() == consumable) {
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    for (size_t i = 0; i < m_PowerupIcons.size(); ++i)
        if (icon && m_PowerupIcons[i].get() == icon) {
            m_PowerupIcons.erase(m_PowerupIcons.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

// ---- the heads-up display

void GameState::UpdateUI() {
    TrackManager* track = trackManager.get();
    CharacterInputController* controller = Controller();
    // With either one missing, the texts keep what they last showed.
    if (!track || !controller) return;
    // One buffer serves all the labels, so each view must be shown before the next label is
    // formatted over it.
    Label label;
    ShowText(coinText.get(), IntegerLabel(controller->coins(), label));
    ShowText(premiumText.get(), IntegerLabel(controller->premium(), label));
    UpdateHearts(controller->currentLife());
    ShowText(scoreText.get(), IntegerLabel(track->score(), label));
    ShowText(multiplierText.get(), MultiplierLabel(track->multiplier(), label));
    ShowText(distanceText.get(), DistanceLabel(track->worldDistance(), label));
    UpdateCountdown(track->timeToStart());
    UpdateInventory(*controller);
}

void GameState::UpdateHearts(int life) {
    // Hearts are filled from the left: with 2 lives, indices 0 and 1 are white and the rest black.
    // A life count above k_MaxLives just fills them all.
    for (int i = 0; i < k_MaxLives; ++i)
        if (Image* heart = m_LifeHearts[static_cast<size_t>(i)].get())
            heart->color = i < life ? k_LifeColor : k_LostLifeColor;
}

void GameState::UpdateCountdown(float timeToStart) {
    RectTransform* rect = m_CountdownRectTransform.get();
    // m_SinceGo is negative while the count runs, 0 when it ends, and then the seconds since.
    // Going from 0.4 to -0.1, the first call stores -1, and the second finds it negative, stores 0
    // and shows "GO!". Later calls only add time, so the text is set once.
    if (timeToStart >= 0) {
        SetShown(countdownText.get(), true);
        Label label;
        ShowText(countdownText.get(), CountdownLabel(timeToStart, label));
        // Counting: "GO!" follows the moment the count runs out.
        m_SinceGo = timeToStart <= 0 ? 0.0f : -1.0f;
    } else if (m_SinceGo < 0) {
        m_SinceGo = 0;
        ShowText(countdownText.get(), k_GoText);
    } else {
        m_SinceGo += Time::deltaTime();
    }
    if (rect) {
        // Once the "GO!" is over the scale is 0, which is what hides the text; the object itself
        // stays shown.
        const float s = timeToStart >= 0 ? CountdownScale(timeToStart) : GoScale(m_SinceGo);
        rect->transform()->SetLocalScale(Vector3(s, s, s));
    }
}

void GameState::UpdateInventory(const CharacterInputController& controller) {
    Image* icon = inventoryIcon.get();
    Transform* holder = icon ? icon->transform()->parent() : nullptr;
    // The icon's parent is what gets switched, so its frame disappears together with the picture.
    // An icon without a parent is left alone.
    if (!holder) return;
    const Consumable* held = controller.inventory.get();
    holder->gameObject()->SetActive(held != nullptr);
    if (held && icon->sprite != held->icon) icon->sprite = held->icon;
}

// Writes into the caller's buffer and allocates no string. The view has no terminating zero and is
// good only until the buffer is written again.
std::string_view GameState::IntegerLabel(int value, Label& buffer) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), static_cast<size_t>(result.ptr - buffer.data())};
}

std::string_view GameState::MultiplierLabel(int multiplier, Label& buffer) {
    buffer[0] = 'x';
    buffer[1] = ' ';
    // Digits start after the two characters already placed, and the length is counted from the
    // start: 3 gives "x 3", length 3.
    const auto result = std::to_chars(buffer.data() + 2, buffer.data() + buffer.size(), multiplier);
    return {buffer.data(), static_cast<size_t>(result.ptr - buffer.data())};
}

std::string_view GameState::DistanceLabel(float metres, Label& buffer) {
    const auto whole = static_cast<long long>(std::floor(metres));
    // The end is held back by one character to leave room for the unit. Rounding down shows only
    // whole metres covered: 12.9 gives "12m".
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, whole);
    *result.ptr++ = 'm';
    return {buffer.data(), static_cast<size_t>(result.ptr - buffer.data())};
}

std::string_view GameState::CountdownLabel(float timeToStart, Label& buffer) {
    const int number = CountdownNumber(timeToStart);
    // A count of exactly 0 already reads "GO!", so a "0" is not displayed.
    return number <= 0 ? std::string_view(k_GoText) : IntegerLabel(number, buffer);
}

float GameState::GoScale(float sinceGo) {
    // Negative means the count is still running, so nothing is drawn then, nor after the last
    // moment.
    if (sinceGo < 0 || sinceGo >= k_GoSeconds) return 0.0f;
    constexpr float k_Burst = 0.15f, k_Fade = 0.2f;
    // Shrinks from 1.3 at 0 seconds through 1.15 at 0.075 to 1.0 at 0.15, where the steady part
    // takes over without a step. In the last 0.2 seconds the size falls evenly to 0, so 0.1
    // seconds before the end it is 0.5.
    if (sinceGo < k_Burst) return 1.3f - 0.3f * sinceGo / k_Burst;
    if (sinceGo < k_GoSeconds - k_Fade) return 1.0f;
    return (k_GoSeconds - sinceGo) / k_Fade;
}

int GameState::CountdownNumber(float timeToStart) { return static_cast<int>(std::ceil(timeToStart)); }

float GameState::CountdownScale(float timeToStart) {
    if (timeToStart < 0) return 0.0f;
    // Grows each number during its second. At 2.9 the scale is 2 - 2.9 + 1 = 0.1, and at 2.1 it is
    // 0.9, both while the text reads 3.
    return std::floor(timeToStart) - timeToStart + 1.0f;
}

// ---- end of the run, pause menu

Routine GameState::WaitForGameOver() {
    // Set before the wait, so that neither Tick nor Pause acts during the delay.
    m_Finished = true;
    if (TrackManager* track = trackManager.get()) track->StopMove();
    Shader::SetGlobalFloat("_BlinkingValue", 0.0f);
    co_await WaitForSeconds{k_GameOverDelay};
    // A modifier that returns false from OnRunEnd keeps the flow here, and what follows is then up
    // to it. Without a modifier the switch is made.
    if (!currentModifier || currentModifier->OnRunEnd(*this))
        if (GameManager* flow = manager.get()) flow->SwitchState("GameOver");
}

void GameState::Pause() {
    // A second Pause must not run, because the track is stopped by then and m_WasMoving could be
    // overwritten with false.
    if (m_Finished || AudioListener::pause) return;
    AudioListener::pause = true;
    Time::SetTimeScale(0);
    SetShown(pauseButton.get(), false);
    SetShown(pauseMenu.get(), true);
    SetShown(wholeUI.get(), false);
    TrackManager* track = trackManager.get();
    // Read before StopMove, which would otherwise hide whether the track was moving.
    m_WasMoving = track && track->isMoving();
    if (track) track->StopMove();
}

void GameState::Resume() {
    Time::SetTimeScale(1);
    SetShown(pauseButton.get(), true);
    SetShown(pauseMenu.get(), false);
    SetShown(wholeUI.get(), true);
    // A track that stood still when the pause began, as it may during the countdown, is not set
    // moving by the resume.
    if (TrackManager* track = trackManager.get(); track && m_WasMoving) track->StartMove(false);
    AudioListener::pause = false;
}

void GameState::QuitToLoadout() {
    // Time scale and sound are global and were stopped by Pause, so they are restored before the
    // loadout is entered, which would otherwise start frozen and silent.
    Time::SetTimeScale(1);
    AudioListener::pause = false;
    if (TrackManager* track = trackManager.get()) {
        track->End();
        // Cleared so that the next Enter starts a fresh run, even if the one being left had been
        // continued.
        track->SetIsRerun(false);
    }
    // End gave an unused held power-up back to the stock; it must not depend on a later save.
    if (PlayerData* data = PlayerData::instance()) data->Save();
    // Goes straight to the loadout, past the game-over screen, so FinishRun is not reached and no
    // score is entered for this run.
    if (GameManager* flow = manager.get()) flow->SwitchState("Loadout");
    if (const auto& showAd = RunServices::hooks().showInterstitialAd) showAd();
}

}  // namespace trilane
