#pragma once
// The loadout as the game scene builds it, on small packed content: two characters ("Cat" with
// the accessories "Hat" and "Scarf", and "Dog") and two themes in the databases, the run world,
// the loadout and run screens, and a game-over screen that only records its entries. The run
// itself goes over a code-built straight track, so that it can start from the loadout. The
// player's save is written before the scene starts (start-up reads it).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/character/DatabaseFixture.h"
#include "game/flow/AssetBundlesDatabaseHandler.h"
#include "game/flow/LoadoutState.h"
#include "game/flow/RunStateFixture.h"
#include "game/track/Invincibility.h"
#include "scenes/LoadoutScreen.h"

namespace trilane::test {

class LoadoutTest : public DatabaseTest {
protected:
    static constexpr auto INVINCIBILITY = Consumable::ConsumableType::INVINCIBILITY;

    void SetUp() override {
        DatabaseTest::SetUp();
        Screen::SetResolution(1080, 1920);
        WritePackage("characters/cat", Dressed(CharacterPackage("Cat")));
        WritePackage("characters/dog", Dressed(CharacterPackage("Dog")));
        WritePackage("themes/day", ThemePackage("Day"));
        WritePackage("themes/night", ThemePackage("Night"));
        Pack();
        BuildRunContent();
        PlayerData::Create();
        data().characters = {"Cat"};
        data().themes = {"Day"};
    }
    void TearDown() override {
        DatabaseTest::TearDown();
        m_Content.reset();
    }

    PlayerData& data() { return *PlayerData::instance(); }

    // The shared package names both accessories "Hat"; the second becomes the "Scarf" here.
    static nlohmann::json Dressed(nlohmann::json package) {
        package["objects"]["character"]["children"][1]["components"][0]["fields"]["accessoryName"] = "Scarf";
        return package;
    }

    // Saves the player's data as changed by the test, then builds the scene; start-up reads the
    // save back and the loadout enters.
    void StartScene() {
        data().Save();
        SceneManager::Register("loadout-test", [this](Scene& scene) { BuildScene(scene); });
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("loadout-test"));
    }
    // Start-up, then the frames until both databases are loaded and the preview stands (the
    // first look, before loading, failed; the next comes a second later).
    void StartLoaded() {
        StartScene();
        ASSERT_LT(FramesUntilLoaded(), 30);
        for (int i = 0; i < 40 && !loadout->previewCharacter(); ++i) Frames(1);
        Frames(1);
    }

    static Vector2 ScreenCentre(const Component* component) {
        RectTransform* rect = UI::RectOf(component);
        return rect->canvas()->CanvasToScreen(rect->worldRect().center());
    }
    static void ClickOn(const Component* component) { EventSystem::Click(ScreenCentre(component)); }
    static bool Shown(const Component* component) { return component && component->gameObject()->activeInHierarchy(); }
    // The named arrow ("Next" or "Previous") of a chooser row.
    static Button* Arrow(const Component* row, const char* name) {
        Transform* t = row->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->name() == name) return t->GetChild(i)->gameObject()->GetComponent<Button>();
        return nullptr;
    }

    // A child of a UI object by name.
    static Component* Child(const Component* parent, const char* name) {
        Transform* t = parent->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->name() == name) return UI::RectOf(t->GetChild(i)->gameObject());
        return nullptr;
    }
    // Live characters of that name in the loaded scenes (templates are not in them).
    static int LiveCharacters(const std::string& name) {
        int count = 0;
        detail::ForEachLiveRoot([&](GameObject* root) {
            std::vector<Character*> found;
            root->GetComponentsInChildren(found, true);
            for (const Character* c : found) count += c->characterName == name;
            return false;
        });
        return count;
    }

    LoadoutState* loadout = nullptr;
    GameState* run = nullptr;
    GameManager* manager = nullptr;
    CharacterInputController* controller = nullptr;
    RecordingState* gameOver = nullptr;
    std::shared_ptr<Sprite> invincibleIcon =
        Sprite::Create("Invincible", Texture::Create("Invincible", 4, 4, Color(1)));

private:
    void BuildScene(Scene& scene) {
        TrackManager* track = BuildRunWorld(scene);
        controller = track->characterController.get();
        LifecycleBatch batch;
        GameObject* root = GameObject::Create("GameManager");
        manager = root->AddComponent<GameManager>();
        manager->assetBundlesDatabaseLoad = &AssetBundlesDatabaseHandler::AsyncLoad;
        manager->m_ConsumableDatabase = m_Consumables;
        loadout = GameObject::Create("LoadoutState", root->transform())->AddComponent<LoadoutState>();
        BuildLoadoutScreen(*loadout);
        run = GameObject::Create("GameState", root->transform())->AddComponent<GameState>();
        run->trackManager = track;
        run->runCharacter = m_Runner;
        run->runTheme = m_Theme;
        BuildRunScreen(*run);
        gameOver = GameObject::Create("GameOver", root->transform())->AddComponent<RecordingState>();
        gameOver->stateName = "GameOver";
        manager->states = {loadout, run, gameOver};
    }

    void BuildRunContent() {
        m_Content = std::make_unique<RunContent>("Track");
        m_Runner = m_Content->character;
        m_Theme = m_Content->theme;

        auto powerup = GameObject::CreateTemplate("Invincibility");
        auto* invincibility = powerup->AddComponent<Invincibility>();
        invincibility->duration = 5;
        invincibility->icon = invincibleIcon;
        m_Consumables = std::make_shared<ConsumableDatabase>();
        m_Consumables->AddTemplate(std::move(powerup));
    }

    Character* m_Runner = nullptr;
    std::shared_ptr<ThemeData> m_Theme;
    std::shared_ptr<ConsumableDatabase> m_Consumables;
    std::unique_ptr<RunContent> m_Content;
};

}  // namespace trilane::test
