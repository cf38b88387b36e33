/*
 * Places one or two copies of the barricade at one point of a segment, each a lane further on, and
 * hangs them under the segment's object root.
 */
#include "game/track/SimpleBarricade.h"

#include "game/track/TrackSegment.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace trilane {

void SimpleBarricade::Spawn(TrackSegment* segment, float t) {
    const int count = Random::Range(k_MinObstacleCount, k_MaxObstacleCount + 1);
    int lane = Random::Range(k_LeftMostLaneIndex, k_RightMostLaneIndex + 1);
    const float laneOffset = LaneOffsetOf(segment);
    Vector3 pos;
    Quaternion rot;
    segment->GetPointAt(t, pos, rot);
    for (int i = 0; i < count; ++i) {
        GameObject* copy = PlaceCopy(segment, pos, rot);
        Transform* tr = copy->transform();
        // Shifts along the copy's own right axis: lane -1 gives minus one laneOffset, lane 0
        // leaves the copy on the path.
        tr->SetPosition(tr->position() + tr->right() * (static_cast<float>(lane) * laneOffset));
        tr->SetParent(segment->objectRoot.get(), true);
        lane = lane + 1 > k_RightMostLaneIndex ? k_LeftMostLaneIndex : lane + 1;
    }
}

}  // namespace trilane
