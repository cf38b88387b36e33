#pragma once
// What the missions measure of the run under way. The track manager answers for its run; the
// missions and the player data never see the track or the runner themselves.
// Every call may come once per frame: none may allocate.
#include <cstdint>

namespace trilane {

class MissionRun {
public:
    // Metres covered since the run began.
    virtual float worldDistance() const = 0;
    // The score multiplier now.
    virtual int multiplier() const = 0;
    // Coins the runner picked up in this run.
    virtual int runCoins() const = 0;
    virtual bool runnerSliding() const = 0;
    // While the runner jumps: the instance ids of the all-lane barriers under it, at most
    // capacity of them, and their count. 0 when the runner is not in the air.
    virtual int BarriersUnderJump(uint64_t* ids, int capacity) = 0;

protected:
    ~MissionRun() = default;
};

}  // namespace trilane
