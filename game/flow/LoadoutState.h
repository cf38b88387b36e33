#pragma once
// The screen between runs ("Loadout"): a preview of the selected character standing on the
// selected theme's ground in front of its sky, choosers for the owned characters, the selected
// character's owned accessories, the owned themes and the held power-ups, both balances, and the
// run button, disabled and labelled "LOADING..." until the character and theme databases are
// loaded, then "GO". Starting a run hands the run modifier to the run state and moves the chosen
// power-up from the player's stock into the runner's inventory. The run that takes ftueLevel
// from 1 to 2 is the player's first: the run state is told to teach the moves on it.
//
// The choices change PlayerData's usedCharacter, usedAccessory and usedTheme without saving (the
// next save writes them). The chosen power-up and the modifier live in memory only. Previews
// are built by routines on this component: while the databases load, a character not yet in
// them is looked up again every second, a theme every frame; once they are loaded, a choice they
// lack moves to an owned one they have (PlayerData::ChooseUsableCharacter), and the arrows pass
// over owned names they lack. At most one preview character is built at a time. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/character/Consumable.h"
#include "game/flow/AState.h"
#include "game/flow/ChallengeRun.h"
#include "game/flow/Modifier.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace trilane {

class LoadoutState : public AState {
    TRILANE_COMPONENT(LoadoutState)
public:
    static constexpr const char* k_ShopSceneName = "shop";
    // x of the preview spot while the character has owned accessories (room for their chooser).
    static constexpr float k_OwnedAccessoriesCharacterOffset = -0.1f;
    // Seconds between two looks for a character the database does not have yet.
    static constexpr float k_CharacterRetrySeconds = 1.0f;

    Ref<Canvas> inventoryCanvas;             // the loadout screen
    Ref<Text> charNameDisplay;               // selected character's name
    Ref<RectTransform> charSelect;           // character arrows; shown while more than one is owned
    Ref<Transform> charPosition;             // where the preview character stands
    Ref<GameObject> LoadingPanel;            // shown while the databases load
    Ref<Text> themeNameDisplay;              // selected theme's name
    Ref<RectTransform> themeSelect;          // theme arrows; shown while more than one is owned
    Ref<Image> themeIcon;                    // selected theme's icon
    Ref<RectTransform> powerupSelect;        // power-up chooser; hidden while no power-up is held
    Ref<Image> powerupIcon;                  // chosen power-up's icon
    Ref<Text> powerupCount;                  // how many of the chosen power-up are held; "" for none
    std::shared_ptr<Sprite> noItemIcon;      // shown when no power-up is chosen
    Ref<RectTransform> accessoriesSelector;  // shown while the character has owned accessories
    Ref<Text> accesoryNameDisplay;           // selected accessory's name, or "None"
    Ref<Image> accessoryIconDisplay;         // selected accessory's icon; disabled for none
    // The missions popup and the high-score list belong to other screens' code: the panel object
    // is hidden on Enter and Exit, the hooks open them. An unset hook means there is none.
    Ref<GameObject> missionPopup;
    std::function<void()> openMissionPopup;
    // Opens the high-score list showing the stored scores without a player row.
    std::function<void()> openLeaderboard;
    Ref<Button> runButton;  // starts the run
    // Shown only while there is something to open: a mission hook, a leaderboard hook, a
    // registered "shop" scene.
    Ref<Button> missionButton, leaderboardButton, shopButton;
    // The small badge on the shop button: shown while the player can afford something new there.
    Ref<GameObject> shopBadge;
    Ref<Text> powerupName;                          // chosen power-up's name, "None" for none
    Ref<MeshFilter> skyMeshFilter, UIGroundFilter;  // backdrop, given the selected theme's meshes
    std::shared_ptr<AudioClip> menuTheme;           // menu music for stem 0

    Ref<Text> coinCounter, premiumCounter;  // the player's balances, refreshed every frame
    // The challenge chooser: the mode's name, and its rule with its best (and last) score.
    Ref<Text> challengeName, challengeInfo;

    void Fields(FieldVisitor& v) override;
    void Update() override;

    void Enter(AState* from) override;
    void Exit(AState* to) override;
    void Tick() override;
    std::string GetName() const override { return "Loadout"; }

    // Button actions; dir is +1 (next) or -1 (previous).
    void ChangeCharacter(int dir);
    void ChangeAccessory(int dir);
    void ChangeTheme(int dir);
    void ChangeConsumable(int dir);
    // Cycles Normal run, Sprint, Weekly, One life; the choice holds for every run started from
    // here until it is changed, in memory only.
    void ChangeChallenge(int dir);
    void StartGame();
    // Opens the shop scene on top of this one; does nothing when no "shop" scene is registered.
    void GoToStore();
    void Openleaderboard();
    void OpenMissions();
    // Quits the application.
    void Exit();

    // The rules of the next run (never null), used when the chooser is on Normal run; a chosen
    // challenge gives each run a fresh ChallengeRun of its kind instead.
    void SetModifier(std::shared_ptr<Modifier> modifier);
    // Rebuilds the power-up chooser (a chosen power-up the player no longer holds falls back to
    // none) and restarts the character and theme previews. Called on Enter, when the shop closes
    // and after the saved data is reset.
    void Refresh();

    Routine PopulateCharacters();
    Routine PopulateTheme();
    void SetupAccessory();
    void PopulatePowerup();

    Consumable::ConsumableType powerupToUse() const { return m_PowerupToUse; }
    GameObject* previewCharacter() const { return m_Character.get(); }
    const std::vector<int>& ownedAccessories() const { return m_OwnedAccesories; }
    int usedAccessoryPosition() const { return m_UsedAccessory; }
    const std::shared_ptr<Modifier>& currentModifier() const { return m_CurrentModifier; }
    ChallengeKind challenge() const { return m_Challenge; }
    // Shows the chosen mode, its rule and its best (and the session's last score of it).
    void ShowChallenge();

private:
    static int Wrap(int value, int count);
    // The index after `from` in direction dir (wrapping) whose name mayHave accepts.
    static int Step(int from, int dir, const std::vector<std::string>& names, bool (*mayHave)(const std::string&));
    void ShowWaysOut();
    // Shows shopBadge by CanAffordSomethingNew (ShopOffers.h), looked at again only when the balances,
    // the owned lists or the databases have changed.
    void ShowShopBadge();
    void ShowCharacter(const class Character& character);
    void FindOwnedAccessories(const class Character& character);
    void HandOverToRun(class GameState& run);

    Consumable::ConsumableType m_PowerupToUse = Consumable::ConsumableType::NONE;
    Ref<GameObject> m_Character;
    std::vector<int> m_OwnedAccesories;
    int m_UsedAccessory = -1;
    int m_UsedPowerupIndex = 0;
    bool m_IsLoadingCharacter = false;
    bool m_StartsFirstRun = false;                 // StartGame is taking ftueLevel from 1 to 2
    Coroutine m_CharacterRoutine, m_ThemeRoutine;  // the previews being built, stopped on Exit
    std::shared_ptr<Modifier> m_CurrentModifier = std::make_shared<Modifier>();
    ChallengeKind m_Challenge = ChallengeKind::Normal;
    // What the shop badge was last worked out from; -1 forces a first look.
    std::array<int64_t, 7> m_BadgeInputs{-1};
    int k_UILayer = 0;
    // The preview turned three-quarters towards the camera: -220 degrees about the vertical.
    static const Quaternion k_FlippedYAxisRotation;
};

}  // namespace trilane
