/*
 * Gives the obstacle kinds their common hit reaction, copy placement and lane width. SpawnCopy
 * turns a path parameter into a world pose, gets a copy from PlaceCopy and hangs it under the
 * segment; a kind's Spawn can then shift or turn that copy.
 */
#include "game/track/Obstacle.h"

#include "game/track/TrackManager.h"
#include "game/track/TrackSegment.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace trilane {

void Obstacle::Fields(FieldVisitor& v) { v("impactedSound", impactedSound); }

void Obstacle::Impacted() {
    if (Animation* anim = gameObject()->GetComponentInChildren<Animation>()) anim->Play();
    AudioSource* audio = GetComponent<AudioSource>();
    if (audio && impactedSound) {
        audio->Stop();
        // The source may have been looping a movement clip; clearing the flag before Play lets the
        // hit sound play once.
        audio->loop = false;
        audio->clip = impactedSound;
        audio->Play();
    }
}

GameObject* Obstacle::SpawnCopy(TrackSegment* segment, float t, Vector3& pos, Quaternion& rot) const {
    segment->GetPointAt(t, pos, rot);
    GameObject* copy = PlaceCopy(segment, pos, rot);
    copy->transform()->SetParent(segment->objectRoot.get(), true);
    return copy;
}

GameObject* Obstacle::PlaceCopy(const TrackSegment* segment, const Vector3& pos, const Quaternion& rot) const {
    // Only the segment's own manager is asked for a pool; the running instance is no fallback
    // here, unlike in LaneOffsetOf.
    if (TrackManager* manager = segment ? segment->manager.get() : nullptr)
        return manager->placementPool().Take(*gameObject(), pos, rot);
    return Instantiate(*gameObject(), pos, rot);
}

float Obstacle::LaneOffsetOf(const TrackSegment* segment) {
    if (segment)
        if (TrackManager* manager = segment->manager.get()) return manager->laneOffset;
    if (TrackManager* manager = TrackManager::instance()) return manager->laneOffset;
    // With no manager at all, a lane counts as one unit wide.
    return 1.0f;
}

}  // namespace trilane
