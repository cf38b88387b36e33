#pragma once
// What the runner's collision body can run into. The obstacle kinds of the track derive from
// it; the body finds it on the object it hit (or a parent) and tells it it was hit.
#include "platform/core/Component.h"

namespace trilane {

class RunnerObstacle : public Component {
public:
    // The runner ran into this obstacle.
    virtual void Impacted() = 0;
};

}  // namespace trilane
