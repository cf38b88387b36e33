#pragma once
// A barricade that takes one lane, or two side by side. Lanes here run -1 (left) to 1 (right); a
// pair that starts on the right wraps round to the left lane, leaving the centre free.
#include "game/track/Obstacle.h"

namespace trilane {

class SimpleBarricade : public Obstacle {
    TRILANE_COMPONENT(SimpleBarricade)
public:
    static constexpr int k_MinObstacleCount = 1;
    static constexpr int k_MaxObstacleCount = 2;
    static constexpr int k_LeftMostLaneIndex = -1;
    static constexpr int k_RightMostLaneIndex = 1;

    // Draws the count (1..2 inclusive), then the first lane (-1..1 inclusive).
    void Spawn(TrackSegment* segment, float t) override;
    int maxCopiesPerPlacement() const override { return k_MaxObstacleCount; }
};

}  // namespace trilane
