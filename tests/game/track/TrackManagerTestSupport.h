#pragma once
// Fixture of the track manager, obstacle and character tests: the run world built from
// RunWorldContent in a fresh engine, with a new save, and helpers to start runs.
#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/progress/PlayerData.h"
#include "game/track/TrackManagerFixture.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/render/Camera.h"

namespace trilane::test {

// How far p lies in front of the camera's near plane; nothing behind it is drawn.
inline float InFrontOfNearPlane(const Camera& camera, const Vector3& p) {
    const Transform* eye = camera.transform();
    return glm::dot(p - eye->position(), eye->forward()) - camera.nearClipPlane;
}

// Whether p shows in the camera's picture on a portrait screen, or lies above it: in front of the
// near plane, not below the bottom edge (the world's bend only pulls the ground lower still) and
// not off to a side.
inline bool InOrAboveThePicture(const Camera& camera, const Vector3& p) {
    const Vector3 viewport = camera.WorldToViewportPoint(p, 9.0f / 16.0f);
    return viewport.z >= camera.nearClipPlane && viewport.y >= 0 && viewport.x >= 0 && viewport.x <= 1;
}

// What the camera sees of the track behind the runner is all there: once the run's first segment
// (runStart) has gone, the oldest segment kept begins out of the picture, so the ground the
// camera sees is covered. And nothing is kept that it cannot see: some corner of each passed
// segment's own box still lies in front of the near plane.
inline ::testing::AssertionResult TrackBehindMatchesTheView(const TrackManager& track, const Camera& camera,
                                                            const TrackSegment* runStart) {
    const auto& past = track.pastSegments();
    const TrackSegment* oldest = past.empty() ? track.currentSegment() : past.front().get();
    Vector3 entry;
    Quaternion rot;
    oldest->GetPointAt(0.0f, entry, rot);
    if (oldest != runStart && InOrAboveThePicture(camera, entry))
        return ::testing::AssertionFailure() << "the oldest segment, " << oldest->name() << ", begins in the picture";
    for (const auto& segment : past) {
        const Bounds& box = segment->ownBounds();
        float reach = -std::numeric_limits<float>::infinity();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
            reach = std::max(reach, InFrontOfNearPlane(
                                        camera, segment->transform()->TransformPoint(box.center + sign * box.extents)));
        }
        if (reach < 0)
            return ::testing::AssertionFailure() << segment->name() << " is kept " << -reach << " units out of sight";
    }
    return ::testing::AssertionSuccess();
}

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
