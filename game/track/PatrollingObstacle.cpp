/*
 * Sweeps an obstacle along its local sideways axis by feeding the distance travelled so far into
 * PingPong. Spawn records the segment on the copy, Start derives the start position and speed from
 * that segment's lane width, and Update moves the copy until Impacted stops it. ResetPlacement
 * clears what Start worked out, so a reused copy needs Start again before it can sweep.
 */
#include "game/track/PatrollingObstacle.h"

#include <cmath>

#include "game/track/TrackSegment.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace trilane {
namespace {

const int s_SpeedRatioHash = Animator::StringToHash("SpeedRatio");
const int s_DeadHash = Animator::StringToHash("Dead");

// 0 up to length and back to 0, repeatedly.
float PingPong(float x, float length) {
    if (length <= 0) return 0;
    const float period = length * 2.0f;
    float m = std::fmod(x, period);
    // fmod keeps the sign of x, so a negative remainder is lifted into the period.
    if (m < 0) m += period;
    // With length 3 the period is 6: x = 2 gives 2, x = 4 gives 2 on the way back, and x = 7 gives
    // 1.
    return m <= length ? m : period - m;
}

}  // namespace

void PatrollingObstacle::Fields(FieldVisitor& v) {
    Obstacle::Fields(v);
    v("minTime", minTime);
    v("maxTime", maxTime);
    v("animator", animator);
    v("patrollingSound", patrollingSound);
}

void PatrollingObstacle::Spawn(TrackSegment* segment, float t) {
    Vector3 pos;
    Quaternion rot;
    GameObject* copy = SpawnCopy(segment, t, pos, rot);
    if (auto* patrol = copy->GetComponent<PatrollingObstacle>()) patrol->m_Segement = segment;
}

void PatrollingObstacle::ResetPlacement() {
    m_Segement = nullptr;
    m_OriginalPosition = Vector3(0.0f);
    m_MaxSpeed = 0;
    m_CurrentPos = 0;
    m_Moving = true;
}

Vector3 PatrollingObstacle::LocalRight() const { return transform()->localRotation() * Vector3(1, 0, 0); }

void PatrollingObstacle::Start() {
    m_Audio = GetComponent<AudioSource>();
    if (m_Audio && !patrollingSound.empty()) {
        m_Audio->loop = true;
        m_Audio->clip =
            patrollingSound[static_cast<size_t>(Random::Range(0, static_cast<int>(patrollingSound.size())))];
        if (m_Audio->clip) m_Audio->Play();
    }
    const float laneOffset = LaneOffsetOf(m_Segement.get());
    // This is the right-hand end of the sweep. Update subtracts up to two lane widths from it,
    // which reaches one lane left of the path point.
    m_OriginalPosition = transform()->localPosition() + LocalRight() * laneOffset;
    transform()->SetLocalPosition(m_OriginalPosition);

    const float cycle = Random::Range(minTime, maxTime);
    // A cycle covers the full width twice: a lane offset of 1.5 and a cycle of 4 seconds give 1.5
    // * 2 * 2 / 4 = 1.5 units per second. A cycle of zero leaves the obstacle standing instead of
    // dividing by zero.
    m_MaxSpeed = cycle > 0 ? laneOffset * k_LaneOffsetToFullWidth * 2.0f / cycle : 0.0f;
    if (Animator* a = animator.get(); a && cycle > 0)
        a->SetFloat(s_SpeedRatioHash, a->GetCurrentAnimatorStateInfo().clipLength / cycle);
}

void PatrollingObstacle::Update() {
    if (!m_Moving) return;
    const float width = LaneOffsetOf(m_Segement.get()) * k_LaneOffsetToFullWidth;
    m_CurrentPos += Time::deltaTime() * m_MaxSpeed;
    transform()->SetLocalPosition(m_OriginalPosition - LocalRight() * PingPong(m_CurrentPos, width));
}

void PatrollingObstacle::Impacted() {
    m_Moving = false;
    Obstacle::Impacted();
    if (Animator* a = animator.get()) a->SetTrigger(s_DeadHash);
}

}  // namespace trilane
