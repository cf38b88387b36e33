/*
 * A placed copy waits, facing back along the track, until its segment is at index 1 of the
 * manager's list, then flies forward on each frame in which the track moves. Spawn runs on the
 * template and records the segment on the copy, which Update compares to decide when to launch.
 * ResetPlacement puts a pooled copy back into the waiting state.
 */
#include "game/track/Missile.h"

#include "game/track/TrackManager.h"
#include "game/track/TrackSegment.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace trilane {
namespace {

const int s_DeathHash = Animator::StringToHash("Death");
const int s_RunHash = Animator::StringToHash("Run");

}  // namespace

void Missile::Fields(FieldVisitor& v) {
    Obstacle::Fields(v);
    v("animator", animator);
    v("movingSound", movingSound);
}

void Missile::Awake() { m_Audio = GetComponent<AudioSource>(); }

void Missile::Spawn(TrackSegment* segment, float t) {
    // The integer range leaves out its upper bound, hence the + 1: Range(-1, 2) gives -1, 0 or 1.
    const int lane = Random::Range(k_LeftMostLaneIndex, k_RightMostLaneIndex + 1);
    Vector3 pos;
    Quaternion rot;
    GameObject* copy = SpawnCopy(segment, t, pos, rot);
    Transform* tr = copy->transform();
    // right() has to be read before the turn below; afterwards the axis points the other way and
    // the lanes would be mirrored.
    tr->SetPosition(tr->position() + tr->right() * (static_cast<float>(lane) * LaneOffsetOf(segment)));
    tr->SetRotation(LookRotation(-(rot * Vector3(0, 0, 1)), rot * Vector3(0, 1, 0)));
    if (auto* missile = copy->GetComponent<Missile>()) missile->m_OwnSegement = segment;
}

void Missile::ResetPlacement() {
    m_OwnSegement = nullptr;
    m_IsMoving = false;
}

void Missile::Update() {
    TrackSegment* own = m_OwnSegement.get();
    TrackManager* manager = own && own->manager ? own->manager.get() : TrackManager::instance();
    if (!manager || !manager->isMoving()) return;
    // Handled before the segment test, so a missile in flight carries on when its segment is no
    // longer at index 1.
    if (m_IsMoving) {
        transform()->Translate(transform()->forward() * (k_Speed * Time::deltaTime()));
        return;
    }
    const auto& segments = manager->segments();
    if (segments.size() < 2 || !own || segments[1].get() != own) return;
    if (Animator* a = animator.get()) a->SetTrigger(s_RunHash);
    if (m_Audio && !movingSound.empty()) {
        m_Audio->clip = movingSound[static_cast<size_t>(Random::Range(0, static_cast<int>(movingSound.size())))];
        // The source copies the loop flag when it starts playing.
        m_Audio->loop = true;
        if (m_Audio->clip) m_Audio->Play();
    }
    m_IsMoving = true;
}

void Missile::Impacted() {
    Obstacle::Impacted();
    if (Animator* a = animator.get()) a->SetTrigger(s_DeathHash);
}

}  // namespace trilane
