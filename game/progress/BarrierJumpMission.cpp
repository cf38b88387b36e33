#include "game/progress/BarrierJumpMission.h"

#include "game/character/CharacterInputController.h"
#include "game/track/AllLaneObstacle.h"
#include "game/track/TrackManager.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

namespace trilane {

std::string BarrierJumpMission::GetMissionDesc() const {
    return "Jump over " + std::to_string(AsInteger(max)) + " barriers";
}

void BarrierJumpMission::RunStart(TrackManager*) {
    m_PreviousId = 0;
    for (Collider*& hit : m_Hits) hit = nullptr;
}

void BarrierJumpMission::Update(TrackManager* manager) {
    const CharacterInputController* runner = manager->characterController.get();
    const CharacterCollider* body = runner ? runner->characterCollider.get() : nullptr;
    if (!runner || !runner->isJumping() || !body || !body->collider()) return;
    const Vector3 size = body->collider()->size + k_CharacterColliderSizeOffset;
    // From the jumping body down by the enlarged height. Only the obstacle layer is asked, so
    // that coins and the runner's own box cannot take the few result slots.
    const Vector3 centre = body->transform()->position() - Vector3(0.0f, size.y * 0.5f, 0.0f);
    const int count = Physics::OverlapBoxNonAlloc(centre, size * 0.5f, m_Hits, k_HitColliderCount,
                                                  LayerMask::Bit(LayerMask::kObstacle));
    for (int i = 0; i < count; ++i) {
        Obstacle* obstacle = m_Hits[i]->gameObject()->GetComponentInParent<Obstacle>();
        if (!obstacle || !dynamic_cast<AllLaneObstacle*>(obstacle)) continue;
        if (m_PreviousId != obstacle->instanceId()) progress += 1;
        m_PreviousId = obstacle->instanceId();
    }
}

}  // namespace trilane
