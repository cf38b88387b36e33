/*
 * Drives GameManager through start-up, state changes, frames and quitting, and checks the
 * coroutine host that outlives a scene. Build makes the manager with recording states as children,
 * and those states append their calls to one list in the fixture, so a test can compare the exact
 * order of exits and entries across states. Since start-up already enters the first state, the
 * tests of later transitions clear that list before acting.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/GameTestSupport.h"
#include "game/flow/CoroutineHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlaceholderState.h"
#include "game/progress/PlayerData.h"
#include "game/progress/SaveFixture.h"
#include "game/track/ConsumableDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace trilane::test {
namespace {

// Records its calls as "Enter:Game<-Loadout [top=Loadout]".
class RecordingState : public AState {
    TRILANE_COMPONENT(RecordingState)
public:
    std::string stateName;
    std::vector<std::string>* calls = nullptr;
    int ticks = 0;

    void Enter(AState* from) override { Record("Enter", "<-", from); }
    void Exit(AState* to) override { Record("Exit", "->", to); }
    void Tick() override { ++ticks; }
    std::string GetName() const override { return stateName; }

private:
    // Reads the top state while the call is still running, so the text shows whether the stack had
    // changed by then. The calls pointer must be set before the manager starts, because start-up
    // already records an entry.
    void Record(const char* what, const char* arrow, AState* other) {
        const AState* top = manager ? manager->topState() : nullptr;
        calls->push_back(std::string(what) + ":" + stateName + arrow + (other ? other->GetName() : "null") +
                         " [top=" + (top ? top->GetName() : "null") + "]");
    }
};

// A power-up whose type lookup (made while the database loads) records what start-up has done.
class ProbeConsumable : public Consumable {
    TRILANE_COMPONENT(ProbeConsumable)
public:
    std::vector<std::string>* steps = nullptr;

    ConsumableType GetConsumableType() const override {
        steps->push_back(std::string("consumables") + (PlayerData::instance() ? " after player data" : "") +
                         (GameManager::instance() ? " with instance" : ""));
        return ConsumableType::COIN_MAG;
    }
    std::string GetConsumableName() const override { return "Probe"; }
    int GetPrice() const override { return 0; }
    int GetPremiumCost() const override { return 0; }
};

class GameManagerTest : public GameTest {
protected:
    // A manager with one state per name, in order; start-up runs when the batch closes.
    GameManager* Build(std::initializer_list<const char*> names,
                       const std::function<void(GameManager&)>& configure = {}) {
        // Opened before the manager is added and closed as Build returns, so start-up finds the
        // states listed and the settings from configure in place.
        LifecycleBatch batch;
        GameObject* go = GameObject::Create("GameManager");
        GameManager* manager = go->AddComponent<GameManager>();
        for (const char* name : names) {
            auto* state = GameObject::Create(name, go->transform())->AddComponent<RecordingState>();
            state->stateName = name;
            state->calls = &calls;
            manager->states.push_back(state);
        }
        if (configure) configure(*manager);
        return manager;
    }
    RecordingState* State(GameManager* m, const std::string& name) {
        return static_cast<RecordingState*>(m->FindState(name));
    }
    // Keeps the last line of the file, so lines written by earlier rounds of the same test are
    // passed over. At least one line must exist, since parsing an empty string throws.
    nlohmann::json LastAnalyticsLine() {
        std::istringstream lines(FileText(dataDir / "analytics_engine.jsonl"));
        std::string line, last;
        while (std::getline(lines, line)) last = line;
        return nlohmann::json::parse(last);
    }

    std::vector<std::string> calls;
};

TEST_F(GameManagerTest, StartUpLoadsPlayerDataRunsItsStepsAndEntersTheFirstState) {
    std::vector<std::string> steps;
    auto database = std::make_shared<ConsumableDatabase>();
    auto probe = GameObject::CreateTemplate("Probe");
    probe->AddComponent<ProbeConsumable>()->steps = &steps;
    database->AddTemplate(std::move(probe));
    GameManager* m = Build({"Loadout", "Game", "GameOver"}, [&](GameManager& gm) {
        gm.m_ConsumableDatabase = database;
        // The captures live in the closure, not in the coroutine's frame, and steps is used again
        // after the wait, so both must last until the routine has resumed.
        gm.assetBundlesDatabaseLoad = [&]() -> Routine {
            steps.push_back("bundles started");
            co_await NextFrame{};
            steps.push_back("bundles resumed");
        };
    });
    // Both entries are there before a single frame has run: player data and the instance come
    // first, then the database, then the bundle routine up to its first wait.
    EXPECT_EQ(steps, (std::vector<std::string>{"consumables after player data with instance", "bundles started"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"Enter:Loadout<-null [top=null]"}));
    EXPECT_EQ(m->topState()->GetName(), "Loadout");
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(Consumable::ConsumableType::COIN_MAG), database->consumbales[0].get());
    PlayerData::FlushInstance();
    EXPECT_TRUE(std::filesystem::exists(dataDir / "save.bin"));
    for (const char* name : {"Loadout", "Game", "GameOver"}) EXPECT_EQ(State(m, name)->manager.get(), m);
    ASSERT_NE(GameObject::Find("CoroutineHandler"), nullptr);

    Frames(3);
    EXPECT_EQ(steps.back(), "bundles resumed");
    EXPECT_EQ(State(m, "Loadout")->ticks, 3);
    EXPECT_EQ(State(m, "Game")->ticks, 0);
}

TEST_F(GameManagerTest, SwitchStateExitsBeforeEnteringAndKeepsTheDepth) {
    GameManager* m = Build({"Loadout", "Game"});
    calls.clear();
    m->SwitchState("Game");
    // Both calls still see Loadout on top: the stack entry is replaced after Enter returns, not
    // between the two calls.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Exit:Loadout->Game [top=Loadout]", "Enter:Game<-Loadout [top=Loadout]"}));
    EXPECT_EQ(m->topState()->GetName(), "Game");
    // Had the switch pushed Game above Loadout, this pop would succeed and log no error.
    m->PopState();  // still one state deep
    EXPECT_TRUE(log.Contains("Can't pop states, only one in stack.", LogType::Error));
}

TEST_F(GameManagerTest, SwitchStateToTheTopStatesOwnNameReentersIt) {
    GameManager* m = Build({"Loadout", "Game"});
    calls.clear();
    m->SwitchState("Loadout");
    EXPECT_EQ(calls, (std::vector<std::string>{"Exit:Loadout->Loadout [top=Loadout]",
                                               "Enter:Loadout<-Loadout [top=Loadout]"}));
    Frames(1);
    EXPECT_EQ(State(m, "Loadout")->ticks, 1);  // one entry on the stack, ticked once
    m->PopState();
    EXPECT_TRUE(log.Contains("Can't pop states, only one in stack.", LogType::Error));
}

TEST_F(GameManagerTest, UnknownStateNamesChangeNothing) {
    GameManager* m = Build({"Loadout", "Game"});
    calls.clear();
    m->SwitchState("Shop");
    m->PushState("Nowhere");
    EXPECT_TRUE(log.Contains("Can't find the state named Shop", LogType::Error));
    EXPECT_TRUE(log.Contains("Can't find the state named Nowhere", LogType::Error));
    // An empty list means that the name is looked up before the top state is told to exit.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(m->topState()->GetName(), "Loadout");
}

TEST_F(GameManagerTest, PushThenPopReturnsToTheStateBeneath) {
    GameManager* m = Build({"Loadout", "GameOver"});
    m->PushState("GameOver");
    calls.clear();
    m->PopState();
    // GameOver stays on top until Loadout's Enter has returned, and Loadout gets a plain Enter
    // with the popped state as its origin.
    EXPECT_EQ(calls, (std::vector<std::string>{"Exit:GameOver->Loadout [top=GameOver]",
                                               "Enter:Loadout<-GameOver [top=GameOver]"}));
    EXPECT_EQ(m->topState()->GetName(), "Loadout");
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(GameManagerTest, WithoutStatesNothingIsEnteredOrTicked) {
    GameManager* m = Build({});
    Frames(2);
    EXPECT_EQ(m->topState(), nullptr);
    EXPECT_EQ(GameManager::instance(), m);
}

TEST_F(GameManagerTest, ADuplicateStateNameIsReportedAndTheFirstOneKept) {
    GameManager* m = Build({"Loadout", "Loadout"});
    EXPECT_TRUE(log.Contains("two states are named Loadout", LogType::Error));
    EXPECT_EQ(m->FindState("Loadout"), m->states[0].get());
}

TEST_F(GameManagerTest, QuitReportsWhetherARunWasInProgress) {
    const std::pair<const char*, bool> cases[] = {{"Loadout", false}, {"Game", true}, {"GameOver", false}};
    for (const auto& [state, forced] : cases) {
        SCOPED_TRACE(state);
        // Each round builds a new manager and resets the engine at its end, so the session time
        // starts from zero again: 3 frames of 0.5 s give 1.5 in each round.
        GameManager* m = Build({"Loadout", "Game", "GameOver"});
        m->SwitchState(state);
        Frames(3, 0.5f);
        Engine::Get().SendApplicationQuit();
        const nlohmann::json line = LastAnalyticsLine();
        EXPECT_EQ(line["event"], "user_end_session");
        EXPECT_EQ(line["fields"]["force_exit"], forced);
        EXPECT_FLOAT_EQ(line["fields"]["timer"].get<float>(), 1.5f);
        EXPECT_EQ(line["fields"].size(), 2u);
        Engine::Get().Reset();
    }
}

TEST_F(GameManagerTest, CoroutineHandlerIsOneObjectUntilDisabled) {
    CoroutineHandler* first = CoroutineHandler::instance();
    EXPECT_EQ(CoroutineHandler::instance(), first);
    EXPECT_EQ(first->name(), "CoroutineHandler");
    first->SetEnabled(false);
    // Disabling the first handler makes instance() create another under the same name, and a
    // further frame must not bring the first back or drop the second.
    CoroutineHandler* second = CoroutineHandler::instance();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->name(), "CoroutineHandler");
    Frames(1);
    EXPECT_EQ(CoroutineHandler::instance(), second);
}

TEST_F(GameManagerTest, StaticRoutinesSurviveASceneChange) {
    SceneManager::Register("empty", [](Scene&) {});
    int steps = 0;
    // Held in a variable because the routine goes on reading steps through this closure after the
    // call that made it.
    auto counting = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    };
    CoroutineHandler::StartStaticCoroutine(counting());
    // The first step runs inside StartStaticCoroutine. The three frames below add one each, 1 + 3
    // = 4, although a scene change is requested before them; a routine lost with the old scene
    // would stop short of 4.
    EXPECT_EQ(steps, 1);
    SceneManager::LoadScene("empty");
    Frames(3);
    EXPECT_EQ(steps, 4);
}

}  // namespace
}  // namespace trilane::test
