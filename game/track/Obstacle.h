#pragma once
// Base of the obstacle kinds. An obstacle template places copies of itself on a segment; the
// character's collision body calls Impacted on the copy it ran into.
#include <memory>

#include "game/character/RunnerObstacle.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace trilane {

class GameObject;
class TrackManager;
class TrackSegment;

class Obstacle : public RunnerObstacle {
public:
    std::shared_ptr<AudioClip> impactedSound;  // played on the object's audio source when hit

    void Fields(FieldVisitor& v) override;

    // Called on the template: places copies of it on segment at path parameter t (0..1), under the
    // segment's objectRoot, so that they are not mirrored and go with the segment. Kinds that draw
    // lanes or clips take their draws from the shared generator, in a fixed order.
    virtual void Spawn(TrackSegment* segment, float t) = 0;
    // The character ran into this obstacle: plays the legacy animation found on the object or its
    // children, and impactedSound (replacing whatever the object's source was playing).
    void Impacted() override;
    // Copies of this template one placement may make (Spawn), for sizing the pools of a run.
    virtual int maxCopiesPerPlacement() const { return 1; }

protected:
    friend class PlacementPool;
    // Puts back what a placed copy of this kind changes while it runs, so that a pooled copy
    // placed again behaves as a new one. The template's fields are not touched at run time.
    virtual void ResetPlacement() {}
    // A copy of this template, active at the root, at pos with rot: from the run's pool when the
    // segment belongs to a track manager, else new.
    GameObject* PlaceCopy(const TrackSegment* segment, const Vector3& pos, const Quaternion& rot) const;
    // A copy of this template at the segment's path point t, parented under its objectRoot
    // (keeping its world pose). pos and rot receive the path point.
    GameObject* SpawnCopy(TrackSegment* segment, float t, Vector3& pos, Quaternion& rot) const;
    // Lane width of the track the segment belongs to (the running track manager's as a fallback).
    static float LaneOffsetOf(const TrackSegment* segment);
};

}  // namespace trilane
