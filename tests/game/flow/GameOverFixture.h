#pragma once
// The run fixture with the real game-over state and screen in place of the recording one, and
// readers of the analytics the game-over screen sends.
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/character/CharacterCollider.h"
#include "game/flow/GameOverState.h"
#include "game/flow/RunStateFixture.h"
#include "game/progress/SaveFixture.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/GameOverScreen.h"

namespace trilane::test {

class GameOverTest : public RunStateTest {
protected:
    void SetUp() override {
        RunStateTest::SetUp();
        SceneManager::Register("game-over-test", [this](Scene& scene) {
            // Outer batch: the manager starts up once the real game-over state is listed.
            LifecycleBatch batch;
            BuildScene(scene);
            over = GameObject::Create("GameOverState", manager->transform())->AddComponent<GameOverState>();
            over->trackManager = track;
            BuildGameOverScreen(*over);
            manager->states = {loadout, run, over};
        });
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("game-over-test"));
        data = PlayerData::instance();
    }

    // Runs until the countdown ends, gives the runner its pickings and lets it die.
    void RunAndDie(int coins, int premium) {
        if (!track->isRerun()) StartRunning();
        for (int i = 0; i < 300 && !track->isMoving(); ++i) Frames(1);
        controller->SetCoins(coins);
        controller->SetPremium(premium);
        // The fatal hit, as the collision body sees it, so that the death is recorded.
        controller->SetCurrentLife(1);
        controller->characterCollider->SetInvincibleExplicit(false);
        GameObject* wall = GameObject::Create("Wall");
        wall->SetLayer(CharacterCollider::k_ObstacleLayerIndex);
        controller->characterCollider->OnTriggerEnter(*wall->AddComponent<BoxCollider>());
        ASSERT_EQ(controller->currentLife(), 0);
        for (int i = 0; i < 120 && manager->topState() != over; ++i) Frames(1);
        ASSERT_EQ(manager->topState(), over);
    }

    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> found;
        std::istringstream lines(FileText(dataDir / "analytics_engine.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["event"] == name) found.push_back(event["fields"]);
        }
        return found;
    }

    InputField* NameField() const { return over->miniLeaderboard->playerEntry->inputName.get(); }
    Button* ScreenButton(std::string_view name) const {
        Transform* root = over->canvas->transform();
        for (int i = 0; i < root->childCount(); ++i)
            if (root->GetChild(i)->name() == name) return root->GetChild(i)->gameObject()->GetComponent<Button>();
        return nullptr;
    }
    // Clears the name field by the keyboard and types name.
    void TypeName(const std::string& name) {
        ClickOn(NameField());
        ASSERT_TRUE(NameField()->isFocused());
        while (!NameField()->text().empty()) EventSystem::Backspace();
        EventSystem::TextInput(name);
        EventSystem::Submit();
    }

    GameOverState* over = nullptr;
    PlayerData* data = nullptr;
};

}  // namespace trilane::test
