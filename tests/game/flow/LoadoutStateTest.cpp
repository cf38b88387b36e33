#include <gtest/gtest.h>

#include "game/flow/LoadoutStateFixture.h"

namespace trilane::test {
namespace {

// The arrows appear only when there is something to switch to; the names follow the choice.
TEST_F(LoadoutTest, ArrowsShowOnlyWithMoreThanOneOwnedCharacterOrTheme) {
    const struct {
        std::vector<std::string> characters, themes;
    } cases[] = {{{"Cat"}, {"Day"}}, {{"Cat", "Dog"}, {"Day"}}, {{"Cat"}, {"Day", "Night"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.characters.size() * 10 + c.themes.size());
        data().characters = c.characters;
        data().themes = c.themes;
        StartLoaded();
        EXPECT_EQ(Shown(loadout->charSelect.get()), c.characters.size() > 1);
        EXPECT_EQ(Shown(loadout->themeSelect.get()), c.themes.size() > 1);
        EXPECT_EQ(loadout->charNameDisplay->text, "Cat");
        EXPECT_EQ(loadout->themeNameDisplay->text, "Day");
        ASSERT_NE(loadout->previewCharacter(), nullptr);
        EXPECT_EQ(loadout->previewCharacter()->GetComponent<Character>()->characterName, "Cat");
    }
}

TEST_F(LoadoutTest, CharacterAndThemeArrowsWrapAndRebuildThePreview) {
    data().characters = {"Cat", "Dog"};
    data().themes = {"Day", "Night"};
    StartLoaded();
    const GameObject* first = loadout->previewCharacter();
    ClickOn(Arrow(loadout->charSelect.get(), "Previous"));
    ClickOn(Arrow(loadout->themeSelect.get(), "Next"));
    Frames(2);
    EXPECT_EQ(data().usedCharacter, 1);
    EXPECT_EQ(data().usedTheme, 1);
    EXPECT_EQ(loadout->charNameDisplay->text, "Dog");
    EXPECT_EQ(loadout->themeNameDisplay->text, "Night");
    EXPECT_EQ(loadout->previewCharacter()->GetComponent<Character>()->characterName, "Dog");
    EXPECT_NE(loadout->previewCharacter(), first);
    // The preview stands on the stage, on the UI layer, and only one exists.
    EXPECT_EQ(loadout->previewCharacter()->transform()->parent(), loadout->charPosition.get());
    EXPECT_EQ(LiveCharacters("Dog"), 1);
    EXPECT_EQ(LiveCharacters("Cat"), 0);
    ClickOn(Arrow(loadout->charSelect.get(), "Next"));
    Frames(2);
    EXPECT_EQ(data().usedCharacter, 0);
    EXPECT_EQ(loadout->charNameDisplay->text, "Cat");
}

// Holding only invincibility (type 3): next from none picks it, next again comes back to none.
TEST_F(LoadoutTest, PowerupChooserSkipsKindsNotHeldAndPassesThroughNone) {
    data().consumables = {{INVINCIBILITY, 2}};
    StartLoaded();
    ASSERT_TRUE(Shown(loadout->powerupSelect.get()));
    Button* next = Arrow(Child(loadout->powerupSelect.get(), "PowerupArrows"), "Next");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(loadout->powerupIcon->sprite, loadout->noItemIcon);
    EXPECT_EQ(loadout->powerupName->text, "None");

    ClickOn(next);
    EXPECT_EQ(loadout->powerupToUse(), INVINCIBILITY);
    EXPECT_EQ(loadout->powerupIcon->sprite, invincibleIcon);
    EXPECT_EQ(loadout->powerupCount->text, "2");
    EXPECT_EQ(loadout->powerupName->text, "Invincible");

    ClickOn(next);
    EXPECT_EQ(loadout->powerupToUse(), Consumable::ConsumableType::NONE);
    EXPECT_EQ(loadout->powerupIcon->sprite, loadout->noItemIcon);
    EXPECT_EQ(loadout->powerupCount->text, "");

    loadout->ChangeConsumable(-1);
    EXPECT_EQ(loadout->powerupToUse(), INVINCIBILITY);
}

TEST_F(LoadoutTest, PowerupChooserIsHiddenWhileNoneIsHeld) {
    StartLoaded();
    EXPECT_FALSE(Shown(loadout->powerupSelect.get()));
    loadout->ChangeConsumable(1);
    EXPECT_EQ(loadout->powerupToUse(), Consumable::ConsumableType::NONE);
}

// The chosen power-up leaves the stock (and the save) and the run starts holding it; the run
// gets the loadout's modifier and an interstitial is asked for once the run is on screen.
TEST_F(LoadoutTest, StartingARunTakesTheChosenPowerupFromTheStockIntoTheInventory) {
    data().consumables = {{INVINCIBILITY, 2}};
    int adsOnRun = 0;
    RunServices::hooks().showInterstitialAd = [&] { adsOnRun += manager->topState() == run; };
    StartLoaded();
    loadout->ChangeConsumable(1);
    const std::shared_ptr<Modifier> modifier = loadout->currentModifier();

    ClickOn(loadout->runButton.get());
    ASSERT_EQ(manager->topState(), run);
    EXPECT_EQ(adsOnRun, 1);
    EXPECT_EQ(run->currentModifier, modifier);
    EXPECT_NE(loadout->currentModifier(), modifier);
    EXPECT_EQ(data().consumables.at(INVINCIBILITY), 1);
    ASSERT_NE(controller->inventory.get(), nullptr);
    EXPECT_EQ(controller->inventory->GetConsumableType(), INVINCIBILITY);
    EXPECT_FALSE(controller->inventory->gameObject()->activeSelf());
    EXPECT_EQ(loadout->previewCharacter(), nullptr);
    EXPECT_FALSE(loadout->inventoryCanvas->gameObject()->activeSelf());
    PlayerData::Create();  // what the file holds
    EXPECT_EQ(data().consumables.at(INVINCIBILITY), 1);
}

// Back from a run that used the last one, the chooser shows none chosen.
TEST_F(LoadoutTest, ComingBackAfterUsingTheLastItemShowsNoPowerupChosen) {
    data().consumables = {{INVINCIBILITY, 1}, {Consumable::ConsumableType::COIN_MAG, 3}};
    StartLoaded();
    loadout->ChangeConsumable(1);  // the magnet
    loadout->ChangeConsumable(1);
    ASSERT_EQ(loadout->powerupToUse(), INVINCIBILITY);
    loadout->StartGame();
    ASSERT_EQ(manager->topState(), run);
    EXPECT_EQ(data().consumables.count(INVINCIBILITY), 0u);
    controller->UseInventory();  // an unused one would go back to the stock at the end
    run->QuitToLoadout();
    ASSERT_EQ(manager->topState(), loadout);
    EXPECT_EQ(loadout->powerupToUse(), Consumable::ConsumableType::NONE);
    EXPECT_EQ(loadout->powerupIcon->sprite, loadout->noItemIcon);
    loadout->ChangeConsumable(1);
    EXPECT_EQ(loadout->powerupToUse(), Consumable::ConsumableType::COIN_MAG);
}

// Quitting from the pause menu gives the unused power-up back, and the file has it at once: a
// game closed before the next save loses nothing.
TEST_F(LoadoutTest, QuittingARunFromThePauseMenuSavesTheHeldPowerupBack) {
    data().consumables = {{INVINCIBILITY, 2}};
    StartLoaded();
    loadout->ChangeConsumable(1);
    ClickOn(loadout->runButton.get());
    ASSERT_NE(controller->inventory.get(), nullptr);
    ClickOn(run->pauseButton.get());
    ClickOn(Arrow(run->pauseMenu.get(), "Quit"));
    ASSERT_EQ(manager->topState(), loadout);
    PlayerData::Create();  // what the file holds
    EXPECT_EQ(data().consumables.at(INVINCIBILITY), 2);
}

// A stock entry of a kind the game does not know is never offered, and stays in the save; a
// known kind without a template is offered but stays in the stock when the run starts.
TEST_F(LoadoutTest, PowerupsTheGameCannotHandOverAreNeverTakenFromTheStock) {
    const auto unknown = static_cast<Consumable::ConsumableType>(9);
    constexpr auto EXTRALIFE = Consumable::ConsumableType::EXTRALIFE;  // no template here
    data().consumables = {{unknown, 3}};
    StartLoaded();
    EXPECT_FALSE(Shown(loadout->powerupSelect.get()));
    loadout->ChangeConsumable(1);
    EXPECT_EQ(loadout->powerupToUse(), Consumable::ConsumableType::NONE);

    data().consumables[EXTRALIFE] = 2;
    loadout->Refresh();
    EXPECT_TRUE(Shown(loadout->powerupSelect.get()));
    loadout->ChangeConsumable(1);
    ASSERT_EQ(loadout->powerupToUse(), EXTRALIFE);
    loadout->StartGame();
    ASSERT_EQ(manager->topState(), run);
    EXPECT_EQ(controller->inventory.get(), nullptr);
    EXPECT_TRUE(log.Contains("the run starts without it and the stock keeps it", LogType::Error));
    data().Save();
    PlayerData::Create();
    EXPECT_EQ(data().consumables, (std::map<Consumable::ConsumableType, int32_t>{{EXTRALIFE, 2}, {unknown, 3}}));
}

// Owned names the loaded content lacks (a package that failed to load) are passed over by the
// preview and the arrows, and stay owned.
TEST_F(LoadoutTest, OwnedCharactersAndThemesTheContentLacksArePassedOverAndKept) {
    data().characters = {"Ghost", "Cat", "Dog"};
    data().themes = {"Day", "Moon", "Night"};
    data().usedTheme = 1;
    StartLoaded();
    EXPECT_EQ(loadout->charNameDisplay->text, "Cat");
    EXPECT_EQ(loadout->themeNameDisplay->text, "Day");
    const struct {
        const char* character;
        const char* theme;
    } steps[] = {{"Dog", "Night"}, {"Cat", "Day"}, {"Dog", "Night"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.character);
        ClickOn(Arrow(loadout->charSelect.get(), "Next"));
        ClickOn(Arrow(loadout->themeSelect.get(), "Next"));
        Frames(2);
        EXPECT_EQ(loadout->charNameDisplay->text, step.character);
        EXPECT_EQ(loadout->themeNameDisplay->text, step.theme);
    }
    ClickOn(Arrow(loadout->charSelect.get(), "Previous"));
    Frames(2);
    EXPECT_EQ(loadout->charNameDisplay->text, "Cat");
    data().Save();
    PlayerData::Create();
    EXPECT_EQ(data().characters, (std::vector<std::string>{"Ghost", "Cat", "Dog"}));
    EXPECT_EQ(data().themes, (std::vector<std::string>{"Day", "Moon", "Night"}));
}

TEST_F(LoadoutTest, TwoOwnedAccessoriesCycleNoneFirstSecondNone) {
    data().characterAccessories = {"Cat:Hat", "Cat:Scarf", "Dog:Hat"};
    StartLoaded();
    ASSERT_TRUE(Shown(loadout->accessoriesSelector.get()));
    EXPECT_FLOAT_EQ(loadout->charPosition->localPosition().x, LoadoutState::k_OwnedAccessoriesCharacterOffset);
    const Character* preview = loadout->previewCharacter()->GetComponent<Character>();
    Button* next = Arrow(loadout->accessoriesSelector.get(), "Next");
    const struct {
        const char* name;
        int used;
    } cycle[] = {{"None", -1}, {"Hat", 0}, {"Scarf", 1}, {"None", -1}};
    for (size_t step = 0; step < std::size(cycle); ++step) {
        SCOPED_TRACE(step);
        if (step > 0) ClickOn(next);
        EXPECT_EQ(loadout->accesoryNameDisplay->text, cycle[step].name);
        EXPECT_EQ(data().usedAccessory, cycle[step].used);
        EXPECT_EQ(loadout->accessoryIconDisplay->enabled(), cycle[step].used >= 0);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(preview->accessories[static_cast<size_t>(i)]->gameObject()->activeSelf(), i == cycle[step].used);
    }
    loadout->ChangeAccessory(-1);
    EXPECT_EQ(data().usedAccessory, 1);
}

TEST_F(LoadoutTest, WithoutOwnedAccessoriesTheChooserIsHiddenAndThePreviewCentred) {
    data().characterAccessories = {"Dog:Hat"};
    StartLoaded();
    EXPECT_FALSE(Shown(loadout->accessoriesSelector.get()));
    EXPECT_FLOAT_EQ(loadout->charPosition->localPosition().x, 0.0f);
    EXPECT_EQ(loadout->accesoryNameDisplay->text, "None");
}

TEST_F(LoadoutTest, TheFirstRunRaisesFtueLevelOneToTwoAndLaterRunsKeepIt) {
    data().ftueLevel = 1;
    StartLoaded();
    loadout->StartGame();
    EXPECT_EQ(data().ftueLevel, 2);
    run->QuitToLoadout();
    loadout->StartGame();
    EXPECT_EQ(data().ftueLevel, 2);
    PlayerData::Create();
    EXPECT_EQ(data().ftueLevel, 2);
}

TEST_F(LoadoutTest, TheRunButtonSaysLoadingUntilBothDatabasesAreLoadedThenGoStartsTheRun) {
    StartScene();
    Button* go = loadout->runButton.get();
    EXPECT_EQ(go->label()->text, "LOADING...");
    EXPECT_FALSE(go->interactable);
    EXPECT_TRUE(loadout->LoadingPanel->activeSelf());
    ClickOn(go);
    EXPECT_EQ(manager->topState(), loadout);

    int frames = 0;
    while (!(CharacterDatabase::loaded() && ThemeDatabase::loaded()) && frames < 30) {
        EXPECT_EQ(go->label()->text, "LOADING...");
        Frames(1);
        ++frames;
    }
    Frames(1);
    EXPECT_EQ(go->label()->text, "GO");
    EXPECT_TRUE(go->interactable);
    EXPECT_FALSE(loadout->LoadingPanel->activeSelf());
    ClickOn(go);
    EXPECT_EQ(manager->topState(), run);
}

TEST_F(LoadoutTest, BalancesFollowThePlayerDataEveryFrame) {
    data().coins = 1234;
    data().premium = 56;
    StartLoaded();
    EXPECT_EQ(loadout->coinCounter->text, "1234");
    EXPECT_EQ(loadout->premiumCounter->text, "56");
    data().coins = 7;
    Frames(1);
    EXPECT_EQ(loadout->coinCounter->text, "7");
}

// The missions and high-score buttons open what the hooks open, and only show while set.
TEST_F(LoadoutTest, MissionAndScoreButtonsShowWithTheirHooksAndCallThem) {
    StartLoaded();
    // The built screen opens its own missions popup and score list; without hooks, no buttons.
    EXPECT_TRUE(Shown(loadout->missionButton.get()));
    loadout->openMissionPopup = nullptr;
    loadout->openLeaderboard = nullptr;
    Frames(2);
    EXPECT_FALSE(Shown(loadout->missionButton.get()));
    EXPECT_FALSE(Shown(loadout->leaderboardButton.get()));
    int missions = 0, scores = 0;
    loadout->openMissionPopup = [&] { ++missions; };
    loadout->openLeaderboard = [&] { ++scores; };
    Frames(2);  // the menu row closes up in the frame after
    ASSERT_TRUE(Shown(loadout->missionButton.get()));
    ClickOn(loadout->missionButton.get());
    ClickOn(loadout->leaderboardButton.get());
    EXPECT_EQ(missions, 1);
    EXPECT_EQ(scores, 1);
}

// A preview still waiting for its character when the run starts is given up: none appears
// during the run, and the loadout builds previews again afterwards.
TEST_F(LoadoutTest, APreviewWaitingWhenTheRunStartsIsGivenUp) {
    StartScene();  // the databases are still loading: the preview waits for the cat
    ASSERT_EQ(loadout->previewCharacter(), nullptr);
    manager->SwitchState("Game");
    Frames(45);  // the databases load meanwhile; a waiting preview would now find the cat
    ASSERT_TRUE(CharacterDatabase::loaded());
    EXPECT_EQ(LiveCharacters("Cat"), 0);
    run->QuitToLoadout();
    Frames(2);
    EXPECT_EQ(LiveCharacters("Cat"), 1);
    EXPECT_EQ(loadout->charNameDisplay->text, "Cat");
}

}  // namespace
}  // namespace trilane::test
