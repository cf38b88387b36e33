/*
 * Places a single barrier copy on the path point, without any lane offset.
 */
#include "game/track/AllLaneObstacle.h"

namespace trilane {

void AllLaneObstacle::Spawn(TrackSegment* segment, float t) {
    Vector3 pos;
    Quaternion rot;
    SpawnCopy(segment, t, pos, rot);
}

}  // namespace trilane
