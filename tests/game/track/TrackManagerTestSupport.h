#pragma once
// Fixture of the track manager, obstacle and character tests: the run world built from
// RunWorldContent in a fresh engine, with a new save, and helpers to start runs.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/progress/PlayerData.h"
#include "game/track/TrackManagerFixture.h"
#include "platform/analytics/AnalyticsLog.h"

namespace trilane::test {

class RunWorldTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        PlayerData::Create();
        track = BuildTestRunWorld();
        controller = track->characterController.get();
        body = controller->characterCollider.get();
    }

    // Begin with the fixture's character and theme, and one frame to lay out the track.
    void StartRun(int seed = 7) {
        track->SetTrackSeed(seed);
        track->Begin(content.character, content.theme);
        Frames(1);
    }
    // Until the countdown has ended and the world moves.
    void RunCountdown() {
        for (int i = 0; i < 200 && !track->isMoving(); ++i) Frames(1);
        ASSERT_TRUE(track->isMoving());
    }
    // Events of the engine analytics file, in order.
    std::vector<nlohmann::ordered_json> AnalyticsEvents(const std::string& name) const {
        return AnalyticsEventsIn(dataDir, name);
    }

    RunWorldContent content;
    TrackManager* track = nullptr;
    CharacterInputController* controller = nullptr;
    CharacterCollider* body = nullptr;
};

}  // namespace trilane::test
