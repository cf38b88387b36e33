#pragma once
// A piece of track: a path for the character (the children of pathParent, entry first), places
// where obstacles may stand, and the obstacle kinds that fit.
#include <string>
#include <vector>

#include "game/track/Obstacle.h"
#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace trilane {

class TrackManager;

class TrackSegment : public Component {
    TRILANE_COMPONENT(TrackSegment)
public:
    // Set in the template: its children, in order, are the path points.
    Ref<Transform> pathParent;
    // Set by the track manager when it places the segment.
    Ref<TrackManager> manager;
    // Created on enable: "ObjectRoot" holds what is spawned on the segment and must not be mirrored.
    Ref<Transform> objectRoot;
    // Created on enable: "Collectibles" under objectRoot holds the pooled coins.
    Ref<Transform> collectibleTransform;
    // Set in the template: obstacle kinds that may be placed here.
    std::vector<Ref<Obstacle>> possibleObstacles;
    // Set in the template: path parameters (0..1) where an obstacle may stand.
    std::vector<float> obstaclePositions;
    // Set by the track manager on the copies it keeps for reuse: the template they copy.
    Ref<TrackSegment> pooledFrom;

    // What a loaded theme's segments may hold (see ThemeData::Validate). Shipped segments are 20
    // to 40 units long with up to 3 obstacle places; the limits leave room for far longer ones
    // while keeping what one segment places, and the time it takes, small.
    static constexpr float k_MaxWorldLength = 1000.0f;
    static constexpr size_t k_MaxObstaclePositions = 64;

    // Template data only; the runtime references are set in code.
    void Fields(FieldVisitor& v) override;
    void OnEnable() override;

    // Path length in world units, as of the last UpdateWorldLength.
    float worldLength() const { return m_WorldLength; }
    // The box, in the segment's own space, around its path and the scenery it came with (not what
    // is placed on it): all a camera can see of the segment itself, which may reach past either
    // end of the path. Measured when the copy is first enabled.
    const Bounds& ownBounds() const { return m_OwnBounds; }
    // World position and rotation at path parameter t, spread evenly over the points (clamped). A t
    // that is not finite gives the entry, and is logged once per segment.
    void GetPointAt(float t, Vector3& pos, Quaternion& rot) const;
    // The same at wt world units from the entry.
    void GetPointAtInWorldUnit(float wt, Vector3& pos, Quaternion& rot) const;
    void UpdateWorldLength();
    // The path's length from where its points stand now; works on templates too.
    float MeasurePathLength() const;
    // Why this segment cannot be placed (a path that is not finite or longer than
    // k_MaxWorldLength, too many obstacle places), or "" when it can.
    std::string TemplateProblem() const;
    // Turns the segment to rot and moves it so that its path begins at pos: how segments follow
    // one another, each starting where the last one's path ends.
    void PlaceEntryAt(const Vector3& pos, const Quaternion& rot);
    // Gives the segment's coins back to the shared pool and destroys the segment.
    void Cleanup();
    // Gives the coins back to the shared pool, and the obstacles and pick-ups to the manager's
    // pool, and destroys anything else placed on the segment since it was placed, leaving the
    // segment as its template made it, to be placed again. What is destroyed goes at the end of
    // the frame, as it would with the segment, and so is gone before the segment is placed again.
    void ClearPlaced();

private:
    void ReturnCoins();
    void MeasureOwnBounds();

    float m_WorldLength = 0;
    Bounds m_OwnBounds;
    // Children the copy came with; ObjectRoot follows them, pick-ups after that.
    int m_OwnChildren = -1;
    mutable bool m_LoggedNonFinite = false;
};

}  // namespace trilane
