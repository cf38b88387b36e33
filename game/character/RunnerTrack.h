#pragma once
// The track as its runner sees it: how fast and how far the run goes, where the lanes are, and
// the calls the runner makes on it. The track manager is the one implementation; the character
// reaches its track only through this face, so that the character never depends on the track.
#include <string>

#include "platform/core/Component.h"

namespace trilane {

class GameObject;

class RunnerTrack : public Component {
public:
    // Lanes side by side, numbered 0 (left) to k_LaneCount - 1; the middle one is the start.
    static constexpr int k_LaneCount = 3;
    static constexpr int k_MiddleLane = k_LaneCount / 2;

    virtual bool isMoving() const = 0;
    // Seconds of countdown left before the run moves; negative once it has begun.
    virtual float timeToStart() const = 0;
    // World units per second.
    virtual float speed() const = 0;
    // 0 at the track's lowest speed, 1 at its highest; not clamped.
    virtual float speedRatio() const = 0;
    // Metres covered since the run began.
    virtual float worldDistance() const = 0;
    virtual int score() const = 0;
    // Lateral distance between lane centres.
    virtual float laneWidth() const = 0;
    // Name of the theme the run is on; empty before a run has one.
    virtual const std::string& themeName() const = 0;
    // The runner was hit: the world stops.
    virtual void StopMove() = 0;
    // The runner picked coin up: the track takes the object back (to its pool, or destroys it)
    // and tells whether it was a premium collectible.
    virtual bool TakeCoin(GameObject& coin) = 0;
};

}  // namespace trilane
