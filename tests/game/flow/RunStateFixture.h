/*
 * SetUp registers a scene with BuildScene as its builder and loads it at once, so a test begins
 * with the world wired and the manager holding its states. A test then drives the run by switching
 * states or through StartRunning, steps time with Frames, and reads the results from the plain
 * pointers below. Those pointers own nothing: they lead into the loaded scene or into the
 * templates of m_Content, and hold only between SetUp and TearDown. The templates are made before
 * the scene and dropped after the base class has cleaned up, and that order must stay.
 */
#pragma once
// A run built in code the way the game scene builds it: the run world (track manager, runner,
// camera), the run screen and a state machine whose loadout and game-over screens only record
// how they were entered. The track is one straight 20-unit segment with coins and no obstacles.
#include <memory>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/character/Character.h"
#include "game/character/CharacterInputController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/RunContent.h"
#include "game/hooks/RunServices.h"
#include "game/progress/PlayerData.h"
#include "game/track/Coin.h"
#include "game/track/ConsumableDatabase.h"
#include "game/track/ThemeData.h"
#include "game/track/TrackManager.h"
#include "game/track/TrackSegment.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"
#include "scenes/RunScreen.h"
#include "scenes/RunWorld.h"

namespace trilane::test {

// A screen that remembers the time scale and audio pause it was entered with.
class RecordingState : public AState {
    TRILANE_COMPONENT(RecordingState)
public:
    std::string stateName;
    int enters = 0;
    // No entry has happened while this is -1, so a check for a normal time scale fails if the
    // screen was never entered.
    float timeScaleAtEnter = -1;
    // Starts at true so that a test expecting unpaused audio passes only if Enter really ran and
    // wrote false.
    bool audioPausedAtEnter = true;

    // Copies the global time scale and pause flag at the moment of entry; changes made to them
    // later do not alter the record.
    void Enter(AState*) override {
        ++enters;
        timeScaleAtEnter = Time::timeScale();
        audioPausedAtEnter = AudioListener::pause;
    }
    void Exit(AState*) override {}
    void Tick() override {}
    std::string GetName() const override { return stateName; }
};

// A power-up that counts its ends.
class CountingPowerup : public Consumable {
    TRILANE_COMPONENT(CountingPowerup)
public:
    // Counter owned by the test, may be null. It lives outside the component so the count can
    // still be read once the power-up is destroyed.
    int* ended = nullptr;

    ConsumableType GetConsumableType() const override { return ConsumableType::COIN_MAG; }
    std::string GetConsumableName() const override { return "Counting"; }
    int GetPrice() const override { return 0; }
    int GetPremiumCost() const override { return 0; }
    void Ended(CharacterInputController* c) override {
        // The base class ends the power-up as usual first; the count is an addition to that, not a
        // replacement.
        Consumable::Ended(c);
        if (ended) ++*ended;
    }
};

class RunStateTest : public GameTest {
protected:
    // Taken from the content rather than repeated, so distances computed in tests match where the
    // segment's End child was put.
    static constexpr float k_SegmentLength = RunContent::k_SegmentLength;

    void SetUp() override {
        GameTest::SetUp();
        Screen::SetResolution(1080, 1920);
        // Must come before the scene loads, because BuildScene hands character and theme on to the
        // run state.
        m_Content = std::make_unique<RunContent>("Test");
        character = m_Content->character;
        theme = m_Content->theme;
        // The builder captures this fixture, so the scene may be loaded under this name only while
        // the fixture lives.
        SceneManager::Register("run-state-test", [this](Scene& scene) { BuildScene(scene); });
        // A fatal failure in SetUp makes gtest skip the test body, so tests may use track, run and
        // manager without checking them for null.
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("run-state-test"));
    }
    void TearDown() override {
        // The base class cleans up first, while the templates still exist; resetting m_Content
        // earlier would leave the run state with a dangling character pointer.
        GameTest::TearDown();
        m_Content.reset();
    }

    void BuildScene(Scene& scene) {
        track = BuildRunWorld(scene);
        controller = track->characterController.get();
        GameObject* knockOut = GameObject::Create("KnockOut", controller->characterCollider->transform());
        controller->characterCollider->koParticle = knockOut->AddComponent<ParticleSystem>();
        // A local that stays open until the function returns, past the line that fills
        // manager->states. The run world and the knock-out particle are built before it and fall
        // outside it.
        LifecycleBatch batch;
        GameObject* root = GameObject::Create("GameManager");
        manager = root->AddComponent<GameManager>();
        loadout = AddRecorder(root, "Loadout");
        run = GameObject::Create("GameState", root->transform())->AddComponent<GameState>();
        run->trackManager = track;
        run->runCharacter = character;
        run->runTheme = theme;
        BuildRunScreen(*run);
        gameOver = AddRecorder(root, "GameOver");
        manager->states = {loadout, run, gameOver};
    }

    RecordingState* AddRecorder(GameObject* root, const char* name) {
        auto* state = GameObject::Create(name, root->transform())->AddComponent<RecordingState>();
        // Set after the component is added, so GetName returns an empty string until this line has
        // run.
        state->stateName = name;
        return state;
    }

    // Starts a run and waits for the countdown to end.
    void StartRunning() {
        // The state is asked for by the name "Game", not by "GameState", the name of the object
        // that carries it.
        manager->SwitchState("Game");
        // Steps one frame at a time and stops at the first one in which the track moves. The cap
        // of 300 frames makes a countdown that never ends a failure instead of a hang.
        for (int i = 0; i < 300 && !track->isMoving(); ++i) Frames(1);
        // On failure this returns from the helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(track->isMoving());
    }

    // Screen position (pixels) of a UI object's centre.
    static Vector2 ScreenCentre(const Component* component) {
        // Needs a component whose rect lies on a canvas. The centre is taken in canvas space and
        // then converted, so it follows the resolution chosen in SetUp.
        RectTransform* rect = UI::RectOf(component);
        return rect->canvas()->CanvasToScreen(rect->worldRect().center());
    }
    // Clicks at a pixel position instead of calling the button directly, so the press goes through
    // the event system.
    static void ClickOn(const Component* component) { EventSystem::Click(ScreenCentre(component)); }

    Button* MenuButton(std::string_view name) const {
        Transform* menu = run->pauseMenu->transform();
        // Looks at the direct children of the pause menu only and takes the first with that name;
        // null when there is none.
        for (int i = 0; i < menu->childCount(); ++i)
            if (menu->GetChild(i)->name() == name) return menu->GetChild(i)->gameObject()->GetComponent<Button>();
        return nullptr;
    }

    // A null component counts as not shown, so optional parts of a screen can be passed in
    // directly.
    static bool Shown(const Component* component) { return component && component->gameObject()->activeInHierarchy(); }

    // The template's component, owned by m_Content, not the runner that takes part in the scene.
    Character* character = nullptr;
    std::shared_ptr<ThemeData> theme;
    TrackManager* track = nullptr;
    CharacterInputController* controller = nullptr;
    GameManager* manager = nullptr;
    GameState* run = nullptr;
    RecordingState* loadout = nullptr;
    RecordingState* gameOver = nullptr;

private:
    std::unique_ptr<RunContent> m_Content;
};

}  // namespace trilane::test
