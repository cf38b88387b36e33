/*
 * Runs the screen where the player picks what the next run starts with, and hands those picks to
 * the run on leaving. Character, theme and accessory choices are written to PlayerData, and the
 * previews are rebuilt from there by coroutines that wait until the databases can supply the
 * content. Enter locks the run button, and Tick unlocks it once both databases are loaded.
 * StartGame sets the first-run flag and then switches state; Exit stops the pending previews and
 * passes power-up, modifier and flag to the GameState.
 */
#include "game/flow/LoadoutState.h"

#include <algorithm>

#include "game/character/Character.h"
#include "game/character/CharacterDatabase.h"
#include "game/character/CharacterInputController.h"
#include "game/character/Helpers.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/ShopOffers.h"
#include "game/hooks/RunServices.h"
#include "game/progress/PlayerData.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/ThemeDatabase.h"
#include "game/track/TrackManager.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Shader.h"
#include "platform/ui/UI.h"

namespace trilane {
namespace {

using UI::SetShown;
using UI::ShowText;

// Counts NONE as kind 0, so the valid cursor values are 0 to k_PowerupKinds - 1.
constexpr int k_PowerupKinds = static_cast<int>(Consumable::ConsumableType::MAX_COUNT);

// Only the kinds this game knows can be chosen; a stock entry of any other kind stays in the
// save untouched.
bool HoldsChoosablePowerup(const PlayerData& data) {
    // Kind 0 is NONE, not an item, so the search starts at 1.
    for (int kind = 1; kind < k_PowerupKinds; ++kind)
        if (data.HeldCount(static_cast<Consumable::ConsumableType>(kind)) > 0) return true;
    return false;
}

}  // namespace

const Quaternion LoadoutState::k_FlippedYAxisRotation = EulerToQuaternion(Vector3(0.0f, -220.0f, 0.0f));

// Visits the base class's fields first. The callbacks openMissionPopup and openLeaderboard are not
// among the visited fields, so code has to set them; until then their buttons stay hidden.
void LoadoutState::Fields(FieldVisitor& v) {
    AState::Fields(v);
    v("inventoryCanvas", inventoryCanvas);
    v("charNameDisplay", charNameDisplay);
    v("charSelect", charSelect);
    v("charPosition", charPosition);
    v("LoadingPanel", LoadingPanel);
    v("themeNameDisplay", themeNameDisplay);
    v("themeSelect", themeSelect);
    v("themeIcon", themeIcon);
    v("powerupSelect", powerupSelect);
    v("powerupIcon", powerupIcon);
    v("powerupCount", powerupCount);
    v("noItemIcon", noItemIcon);
    v("accessoriesSelector", accessoriesSelector);
    v("accesoryNameDisplay", accesoryNameDisplay);
    v("accessoryIconDisplay", accessoryIconDisplay);
    v("missionPopup", missionPopup);
    v("runButton", runButton);
    v("missionButton", missionButton);
    v("leaderboardButton", leaderboardButton);
    v("shopButton", shopButton);
    v("shopBadge", shopBadge);
    v("powerupName", powerupName);
    v("skyMeshFilter", skyMeshFilter);
    v("UIGroundFilter", UIGroundFilter);
    v("menuTheme", menuTheme);
    v("coinCounter", coinCounter);
    v("premiumCounter", premiumCounter);
    v("challengeName", challengeName);
    v("challengeInfo", challengeInfo);
}

void LoadoutState::Update() {
    const PlayerData* data = PlayerData::instance();
    if (!data) return;
    GameState::Label label;
    // IntegerLabel returns a view into label, so the coins must be shown before the same buffer is
    // reused for the premium count.
    ShowText(coinCounter.get(), GameState::IntegerLabel(data->coins, label));
    ShowText(premiumCounter.get(), GameState::IntegerLabel(data->premium, label));
}

// ---- entering and leaving

void LoadoutState::Enter(AState*) {
    SetShown(inventoryCanvas.get(), true);
    SetShown(missionPopup.get(), false);
    ShowText(charNameDisplay.get(), "");
    ShowText(themeNameDisplay.get(), "");
    // A negative layer number falls back to layer 0. This has to precede Refresh, because
    // ShowCharacter puts the preview model on k_UILayer.
    k_UILayer = std::max(LayerMask::NameToLayer("UI"), 0);
    SetShown(skyMeshFilter.get(), true);
    SetShown(UIGroundFilter.get(), true);
    Shader::SetGlobalFloat("_BlinkingValue", 0.0f);

    RunServices& services = RunServices::hooks();
    // The stems restart only when stem 0 holds another clip, so entering with the menu theme
    // already set does not cut the music.
    if (services.hasMusicPlayer() && services.getStem(0) != menuTheme) {
        services.setStem(0, menuTheme);
        StartCoroutine(services.restartAllStems());
    }

    if (Button* button = runButton.get()) {
        button->interactable = false;
        button->SetLabel("LOADING...");
    }
    SetShown(LoadingPanel.get(), true);
    ShowWaysOut();
    ShowChallenge();
    Refresh();
}

void LoadoutState::Exit(AState* to) {
    SetShown(missionPopup.get(), false);
    SetShown(inventoryCanvas.get(), false);
    // A preview still waiting for its database must not appear in the run.
    StopCoroutine(m_CharacterRoutine);
    StopCoroutine(m_ThemeRoutine);
    // A stopped PopulateCharacters never reaches the line that clears this flag. Left true, it
    // would make every later call return early, and no character would appear on the next visit.
    m_IsLoadingCharacter = false;
    if (GameObject* preview = m_Character.get()) Destroy(preview);
    m_Character = nullptr;
    SetShown(skyMeshFilter.get(), false);
    SetShown(UIGroundFilter.get(), false);
    // Only a switch to the run consumes the choices; leaving for any other state keeps the
    // power-up and modifier for later.
    if (auto* run = dynamic_cast<GameState*>(to)) HandOverToRun(*run);
}

// Called from Exit, while StartGame's first-run flag is still set. A chosen challenge takes
// precedence over a modifier given through SetModifier.
void LoadoutState::HandOverToRun(GameState& run) {
    run.teachMoves = m_StartsFirstRun;
    if (m_Challenge != ChallengeKind::Normal)
        run.currentModifier = ChallengeRun::Make(m_Challenge);
    else
        run.currentModifier = m_CurrentModifier ? m_CurrentModifier : std::make_shared<Modifier>();
    // A modifier lasts for one hand-over. It is dropped even when a challenge took its place, so
    // it cannot surface in a later normal run.
    m_CurrentModifier = std::make_shared<Modifier>();
    if (m_PowerupToUse == Consumable::ConsumableType::NONE) return;
    // The item leaves the stock only once the run is sure to get it.
    PlayerData* data = PlayerData::instance();
    const Consumable* prefab = ConsumableDatabase::GetConsumbale(m_PowerupToUse);
    TrackManager* track = run.trackManager.get();
    CharacterInputController* controller = track ? track->characterController.get() : nullptr;
    const std::string kind = std::to_string(static_cast<int32_t>(m_PowerupToUse));
    // Everything the hand-over needs is checked before the stock is touched, so a failure costs
    // the player nothing. The run still starts, only without the item.
    if (!prefab || !controller || !data || data->HeldCount(m_PowerupToUse) <= 0) {
        Debug::LogError("LoadoutState: the chosen power-up of type " + kind +
                        (prefab ? " cannot be handed to the run" : " has no template") +
                        "; the run starts without it and the stock keeps it");
        return;
    }
    data->Consume(m_PowerupToUse);
    // The run receives its own copy, since the prefab is the database's shared template. The copy
    // is inactive while it sits in the inventory slot.
    GameObject* copy = Instantiate(*prefab->gameObject());
    copy->SetActive(false);
    controller->inventory = copy->GetComponent<Consumable>();
}

void LoadoutState::Refresh() {
    // The stock may have changed under the choice: a run, the shop, a reset of the saved data.
    const PlayerData* data = PlayerData::instance();
    // The choice survives a run as long as stock remains: with two held, one is used and the kind
    // stays selected; once the count is 0, both the choice and its cursor return to NONE. Missing
    // player data also clears the choice.
    if (m_PowerupToUse != Consumable::ConsumableType::NONE && (!data || data->HeldCount(m_PowerupToUse) <= 0)) {
        m_PowerupToUse = Consumable::ConsumableType::NONE;
        m_UsedPowerupIndex = 0;
    }
    PopulatePowerup();
    const Coroutine characters = StartCoroutine(PopulateCharacters());
    // When an earlier load is still waiting, the new routine ends at once. Storing its finished
    // handle would lose the one that Exit needs to stop the waiting load.
    if (characters.isRunning()) m_CharacterRoutine = characters;
    StopCoroutine(m_ThemeRoutine);
    m_ThemeRoutine = StartCoroutine(PopulateTheme());
}

// ---- every frame while on top

void LoadoutState::Tick() {
    Button* button = runButton.get();
    // The interactable test makes this a one-time step per visit: after the button is unlocked,
    // the label and panel are left alone.
    if (button && !button->interactable && ThemeDatabase::loaded() && CharacterDatabase::loaded()) {
        button->interactable = true;
        button->SetLabel("GO");
        SetShown(LoadingPanel.get(), false);
    }
    const PlayerData* data = PlayerData::instance();
    SetShown(charSelect.get(), data && data->characters.size() > 1);
    SetShown(themeSelect.get(), data && data->themes.size() > 1);
    // Repeated every frame because callbacks may be set, and the shop scene registered, after the
    // screen was entered.
    ShowWaysOut();
}

void LoadoutState::ShowWaysOut() {
    SetShown(missionButton.get(), static_cast<bool>(openMissionPopup));
    SetShown(leaderboardButton.get(), static_cast<bool>(openLeaderboard));
    SetShown(shopButton.get(), SceneManager::IsRegistered(k_ShopSceneName));
    ShowShopBadge();
}

void LoadoutState::ShowShopBadge() {
    const PlayerData* data = PlayerData::instance();
    if (!data || !shopBadge) return;
    const auto* characters = CharacterDatabase::dictionary();
    const auto* themes = ThemeDatabase::dictionnary();
    // These values decide whether the badge is worked out again, so CanAffordSomethingNew runs
    // only when one of them changes. A database that is not there counts as -1, which differs from
    // an empty one at 0, so its arrival triggers a new check. If the affordability rule comes to
    // depend on something else, that input belongs here too.
    const std::array<int64_t, 7> inputs{data->coins,
                                        data->premium,
                                        static_cast<int64_t>(data->characters.size()),
                                        static_cast<int64_t>(data->themes.size()),
                                        static_cast<int64_t>(data->characterAccessories.size()),
                                        characters ? static_cast<int64_t>(characters->size()) : -1,
                                        themes ? static_cast<int64_t>(themes->size()) : -1};
    if (inputs == m_BadgeInputs) return;
    m_BadgeInputs = inputs;
    SetShown(shopBadge.get(), CanAffordSomethingNew(*data));
}

// ---- previews

Routine LoadoutState::PopulateCharacters() {
    // The accessory is reset before the early return below, because an accessory index only has
    // meaning for one character and must not carry over to the next, even while a load is pending.
    SetShown(accessoriesSelector.get(), false);
    if (PlayerData* data = PlayerData::instance()) data->usedAccessory = -1;
    m_UsedAccessory = -1;
    // One waiting loop is enough: it asks PlayerData again on every pass, so a character chosen
    // during the wait is the one that finally appears.
    if (m_IsLoadingCharacter) co_return;
    m_IsLoadingCharacter = true;
    for (;;) {
        PlayerData* data = PlayerData::instance();
        const Character* character =
            data ? CharacterDatabase::GetCharacter(data->ChooseUsableCharacter(&CharacterDatabase::MayHave)) : nullptr;
        if (character) {
            ShowCharacter(*character);
            break;
        }
        co_await WaitForSeconds{k_CharacterRetrySeconds};
    }
    m_IsLoadingCharacter = false;
}

void LoadoutState::ShowCharacter(const Character& character) {
    // Must come first, as the model's position and the accessory selector both depend on the list
    // it fills. With no owned accessories the model stands at x = 0; otherwise it moves aside by
    // the offset.
    FindOwnedAccessories(character);
    if (Transform* spot = charPosition.get()) {
        Vector3 p = spot->localPosition();
        p.x = m_OwnedAccesories.empty() ? 0.0f : k_OwnedAccessoriesCharacterOffset;
        spot->SetLocalPosition(p);
    }
    SetShown(accessoriesSelector.get(), !m_OwnedAccesories.empty());

    GameObject* model = Instantiate(*character.gameObject());
    Helpers::SetRendererLayerRecursive(model, k_UILayer);
    if (Transform* spot = charPosition.get()) model->transform()->SetParent(spot, false);
    // Set as a world rotation after parenting, so the model faces the same way whatever the
    // rotation of its spot.
    model->transform()->SetRotation(k_FlippedYAxisRotation);

    if (GameObject* previous = m_Character.get()) Destroy(previous);
    m_Character = model;
    ShowText(charNameDisplay.get(), character.characterName);
    // Reads m_Character, so it has to follow the assignment of the new model; earlier it would
    // dress the one being destroyed.
    SetupAccessory();
}

void LoadoutState::FindOwnedAccessories(const Character& character) {
    m_OwnedAccesories.clear();
    const PlayerData* data = PlayerData::instance();
    if (!data) return;
    // Stores positions in character.accessories, not names. If the character has three accessories
    // and the player owns the first and last, the list becomes {0, 2}. Null entries are skipped
    // without shifting the later indices.
    for (size_t i = 0; i < character.accessories.size(); ++i) {
        const CharacterAccessories* accessory = character.accessories[i].get();
        if (!accessory) continue;
        // Ownership is recorded as "character:accessory", so equal accessory names on two
        // characters remain separate. The key must match the saved form exactly.
        const std::string key = character.characterName + ":" + accessory->accessoryName;
        const auto& owned = data->characterAccessories;
        if (std::find(owned.begin(), owned.end(), key) != owned.end()) m_OwnedAccesories.push_back(static_cast<int>(i));
    }
}

// Polls once per frame until a theme is available. Unlike PopulateCharacters it has no guard
// against a second instance, so callers stop the previous routine before starting another.
Routine LoadoutState::PopulateTheme() {
    std::shared_ptr<ThemeData> theme;
    for (;;) {
        if (PlayerData* data = PlayerData::instance())
            theme = ThemeDatabase::GetThemeData(data->ChooseUsableTheme(&ThemeDatabase::MayHave));
        if (theme) break;
        co_await NextFrame{};
    }
    ShowText(themeNameDisplay.get(), theme->themeName);
    // An image without a picture would draw a plain square.
    if (Image* icon = themeIcon.get()) {
        icon->sprite = theme->themeIcon;
        icon->SetEnabled(icon->sprite != nullptr);
    }
    if (MeshFilter* sky = skyMeshFilter.get()) sky->sharedMesh = theme->skyMesh;
    if (MeshFilter* ground = UIGroundFilter.get()) ground->sharedMesh = theme->UIGroundMesh;
}

void LoadoutState::SetupAccessory() {
    const PlayerData* data = PlayerData::instance();
    const int used = data ? data->usedAccessory : -1;
    Character* character = m_Character ? m_Character->GetComponent<Character>() : nullptr;
    if (character) character->SetupAccesory(used);
    // An index of -1, one past the end or a null entry all give no accessory here, which the
    // display shows as "None" with the icon off.
    const CharacterAccessories* accessory =
        character && used >= 0 && static_cast<size_t>(used) < character->accessories.size()
            ? character->accessories[static_cast<size_t>(used)].get()
            : nullptr;
    if (!accessory) {
        ShowText(accesoryNameDisplay.get(), "None");
        if (Image* icon = accessoryIconDisplay.get()) icon->SetEnabled(false);
        return;
    }
    ShowText(accesoryNameDisplay.get(), accessory->accessoryName);
    if (Image* icon = accessoryIconDisplay.get()) {
        icon->SetEnabled(true);
        icon->sprite = accessory->accessoryIcon;
    }
}

void LoadoutState::PopulatePowerup() {
    SetShown(powerupIcon.get(), true);
    const PlayerData* data = PlayerData::instance();
    // With nothing to choose from, the whole selector is hidden and its texts and icon are left as
    // they were.
    if (!data || !HoldsChoosablePowerup(*data)) {
        SetShown(powerupSelect.get(), false);
        return;
    }
    SetShown(powerupSelect.get(), true);
    const Consumable* consumable = ConsumableDatabase::GetConsumbale(m_PowerupToUse);
    if (Image* icon = powerupIcon.get()) {
        // A kind without a template falls back to noItemIcon; if that is null too, the image is
        // disabled rather than drawn blank.
        icon->sprite = consumable ? consumable->icon : noItemIcon;
        icon->SetEnabled(icon->sprite != nullptr);
    }
    if (m_PowerupToUse == Consumable::ConsumableType::NONE)
        ShowText(powerupName.get(), "None");
    else if (consumable)
        ShowText(powerupName.get(), consumable->GetConsumableName());
    // A held kind keeps its count even when no template (and so no icon) exists for it.
    if (m_PowerupToUse == Consumable::ConsumableType::NONE)
        ShowText(powerupCount.get(), "");
    else
        ShowText(powerupCount.get(), std::to_string(data->HeldCount(m_PowerupToUse)));
}

// ---- the choosers

int LoadoutState::Wrap(int value, int count) {
    // Jumps to the opposite end instead of taking a remainder, which suits steps of one: with
    // count 3, 3 gives 0 and -1 gives 2, but 7 also gives 0. An empty list gives 0, which is not a
    // valid element, so callers must not index with it unchecked.
    if (count <= 0) return 0;
    if (value >= count) return 0;
    if (value < 0) return count - 1;
    return value;
}

int LoadoutState::Step(int from, int dir, const std::vector<std::string>& names, bool (*mayHave)(const std::string&)) {
    const int count = static_cast<int>(names.size());
    // An owned name the content lacks is passed over, or the arrows could never get past it.
    int index = from;
    // With three names of which the second is missing from the content, a step forward from 0
    // rejects 1 and returns 2. For steps of one, the last pass lands on the starting index again,
    // so a sole usable name stays selected.
    for (int step = 0; step < count; ++step) {
        index = Wrap(index + dir, count);
        if (mayHave(names[static_cast<size_t>(index)])) return index;
    }
    // Reached when no name is accepted or the list is empty: the result is then a plain wrapped
    // step, or 0 for the empty list.
    return Wrap(from + dir, count);
}

void LoadoutState::ChangeCharacter(int dir) {
    PlayerData* data = PlayerData::instance();
    if (!data) return;
    data->usedCharacter = Step(data->usedCharacter, dir, data->characters, &CharacterDatabase::MayHave);
    const Coroutine characters = StartCoroutine(PopulateCharacters());
    // Keeps the handle of a load that is already waiting, as in Refresh.
    if (characters.isRunning()) m_CharacterRoutine = characters;
}

void LoadoutState::ChangeTheme(int dir) {
    PlayerData* data = PlayerData::instance();
    if (!data) return;
    data->usedTheme = Step(data->usedTheme, dir, data->themes, &ThemeDatabase::MayHave);
    // Without this stop, two waiting routines could both go on to write the theme's name, icon and
    // meshes.
    StopCoroutine(m_ThemeRoutine);
    m_ThemeRoutine = StartCoroutine(PopulateTheme());
}

void LoadoutState::ChangeAccessory(int dir) {
    const int owned = static_cast<int>(m_OwnedAccesories.size());
    // The cursor runs over the owned list, with -1 for no accessory. With {0, 2} owned, stepping
    // forward from -1 gives accessory 0, then 2, then none; stepping back from -1 gives 2. With
    // nothing owned it stays at -1.
    m_UsedAccessory += dir;
    if (m_UsedAccessory >= owned) m_UsedAccessory = -1;
    if (m_UsedAccessory < -1) m_UsedAccessory = owned - 1;
    if (PlayerData* data = PlayerData::instance())
        data->usedAccessory = m_UsedAccessory < 0 ? -1 : m_OwnedAccesories[static_cast<size_t>(m_UsedAccessory)];
    SetupAccessory();
}

void LoadoutState::ChangeConsumable(int dir) {
    const PlayerData* data = PlayerData::instance();
    // Every pass moves one step, so after at most k_PowerupKinds steps the cursor is back at NONE.
    for (int step = 0; step < k_PowerupKinds; ++step) {
        // Kinds with no stock are passed over: from 0, with only kind 2 held, a forward step tries
        // 1 and stops at 2. Index 0 is accepted without stock, so NONE can always be reached, also
        // when there is no player data.
        m_UsedPowerupIndex = Wrap(m_UsedPowerupIndex + dir, k_PowerupKinds);
        const auto type = static_cast<Consumable::ConsumableType>(m_UsedPowerupIndex);
        if (m_UsedPowerupIndex == 0 || (data && data->HeldCount(type) > 0)) break;
    }
    m_PowerupToUse = static_cast<Consumable::ConsumableType>(m_UsedPowerupIndex);
    PopulatePowerup();
}

// ---- leaving the screen

void LoadoutState::StartGame() {
    // The button is the way in; a call while the databases load would start a run without content.
    if (Button* button = runButton.get(); button && !button->interactable) return;
    // Only the step from 1 is the first run: a player still at 0 has not come through the title,
    // and a run that teaches without raising the level would teach again every time.
    PlayerData* data = PlayerData::instance();
    m_StartsFirstRun = data && data->ftueLevel == 1;
    if (m_StartsFirstRun) {
        // Raised and saved before the switch, so the first run counts as taken even if it is never
        // finished.
        data->ftueLevel = 2;
        data->Save();
    }
    if (GameManager* flow = manager.get()) flow->SwitchState("Game");
    // Cleared after the switch so that a later hand-over not started here does not teach the moves
    // again.
    m_StartsFirstRun = false;
    if (const auto& showAd = RunServices::hooks().showInterstitialAd) showAd();
}

void LoadoutState::GoToStore() {
    // Additive loading keeps the current scene loaded underneath the shop.
    if (SceneManager::IsRegistered(k_ShopSceneName)) SceneManager::LoadScene(k_ShopSceneName, LoadSceneMode::Additive);
}

void LoadoutState::Openleaderboard() {
    if (openLeaderboard) openLeaderboard();
}

void LoadoutState::OpenMissions() {
    if (openMissionPopup) openMissionPopup();
}

// The overload without arguments quits the application; leaving this state for another goes
// through Exit(AState*).
void LoadoutState::Exit() { Application::Quit(); }

void LoadoutState::ChangeChallenge(int dir) {
    // The challenge stays selected after a run, unlike the modifier, so the next run repeats it
    // until the player changes it.
    m_Challenge = static_cast<ChallengeKind>(Wrap(static_cast<int>(m_Challenge) + dir, k_ChallengeKindCount));
    ShowChallenge();
}

void LoadoutState::ShowChallenge() {
    ShowText(challengeName.get(), ChallengeRun::Name(m_Challenge));
    if (m_Challenge == ChallengeKind::Normal) {
        ShowText(challengeInfo.get(), ChallengeRun::Rule(m_Challenge));
        return;
    }
    std::string info = std::string(ChallengeRun::Rule(m_Challenge)) + "\n";
    // A negative value means there is no last score, while 0 is a real result. With a best of 120,
    // a last score of 80 reads "LAST 80   BEST 120", a last score of 120 that set the record reads
    // "NEW BEST 120", and no last score reads "BEST 120".
    const int last = ChallengeRun::LastScore(m_Challenge);
    if (last >= 0 && ChallengeRun::LastWasBest(m_Challenge))
        info += "NEW BEST " + std::to_string(last);
    else if (last >= 0)
        info += "LAST " + std::to_string(last) + "   BEST " + std::to_string(ChallengeRun::Best(m_Challenge));
    else
        info += "BEST " + std::to_string(ChallengeRun::Best(m_Challenge));
    ShowText(challengeInfo.get(), info);
}

void LoadoutState::SetModifier(std::shared_ptr<Modifier> modifier) {
    // Null becomes a plain Modifier. The value is used by the next run only if no challenge is
    // selected.
    m_CurrentModifier = modifier ? std::move(modifier) : std::make_shared<Modifier>();
}

}  // namespace trilane
