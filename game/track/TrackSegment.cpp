/*
 * Measures a segment's path, places the segment by its entry and empties it again for reuse. On
 * first enabling, a copy counts its own children and measures its bounds before it gains the
 * holders for spawned objects and coins; ClearPlaced relies on that order to tell scenery from
 * additions. Points along the path are interpolated between the path's children, with world
 * distances first divided by the stored length. Coins go back to a shared static pool, other
 * placed objects to the manager's pool or to destruction.
 */
#include "game/track/TrackSegment.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/track/Coin.h"
#include "game/track/TrackManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace trilane {
namespace {

std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Grows box (in the space that toOwn maps into) by the meshes drawn under node.
void EncloseMeshes(const Transform& node, const Matrix4x4& toOwn, Bounds& box) {
    const MeshRenderer* renderer = node.gameObject()->GetComponent<MeshRenderer>();
    const MeshFilter* filter = renderer ? renderer->meshFilter() : nullptr;
    if (filter && filter->sharedMesh) {
        const Bounds mesh = filter->sharedMesh->bounds().Transformed(toOwn * node.localToWorldMatrix());
        box.Encapsulate(mesh.min());
        box.Encapsulate(mesh.max());
    }
    for (int i = 0; i < node.childCount(); ++i) EncloseMeshes(*node.GetChild(i), toOwn, box);
}

}  // namespace

void TrackSegment::Fields(FieldVisitor& v) {
    v("pathParent", pathParent);
    v("possibleObstacles", possibleObstacles);
    v("obstaclePositions", obstaclePositions);
}

void TrackSegment::OnEnable() {
    UpdateWorldLength();
    if (objectRoot && objectRoot->parent() == transform()) return;  // placed again from a pool
    // Counted before ObjectRoot is added, so this is also ObjectRoot's child index. Counting again
    // on a later enabling would take ObjectRoot and pick-ups for scenery, hence the early return
    // above.
    m_OwnChildren = transform()->childCount();
    MeasureOwnBounds();
    GameObject* root = GameObject::Create("ObjectRoot", transform());
    objectRoot = root->transform();
    collectibleTransform = GameObject::Create("Collectibles", root->transform())->transform();
}

void TrackSegment::MeasureOwnBounds() {
    const Matrix4x4 toOwn = transform()->worldToLocalMatrix();
    const Transform* path = pathParent.get();
    const int points = path ? path->childCount() : 0;
    auto own = [&](const Transform& t) { return Vector3(toOwn * Vector4(t.position(), 1.0f)); };
    // Starts as a zero-size box on the first path point, so that a path lying away from the
    // segment's origin does not draw the origin in.
    m_OwnBounds = Bounds{points > 0 ? own(*path->GetChild(0)) : Vector3(0.0f), Vector3(0.0f)};
    for (int i = 1; i < points; ++i) m_OwnBounds.Encapsulate(own(*path->GetChild(i)));
    for (int i = 0; i < transform()->childCount(); ++i) EncloseMeshes(*transform()->GetChild(i), toOwn, m_OwnBounds);
}

void TrackSegment::GetPointAt(float t, Vector3& pos, Quaternion& rot) const {
    const Transform* path = pathParent.get();
    const int n = path ? path->childCount() : 0;
    if (n == 0) {
        pos = transform()->position();
        rot = transform()->rotation();
        return;
    }
    // Tested before the clamp, since converting a NaN to int below is undefined. Infinity also
    // lands on the entry, not on the end.
    if (!std::isfinite(t)) {
        // A broken distance upstream; the entry is a safe place to put things meanwhile.
        if (!m_LoggedNonFinite) Debug::LogError("TrackSegment: a path parameter that is not a number; using the entry");
        m_LoggedNonFinite = true;
        t = 0;
    }
    t = Mathf::Clamp01(t);
    // Five points and t = 0.6 give s = 2.4: a is child 2, b is child 3 and f is 0.4.
    const float s = t * static_cast<float>(n - 1);
    const int i = std::clamp(static_cast<int>(std::floor(s)), 0, n - 1);
    const Transform* a = path->GetChild(i);
    // Reached at t = 1 and on a path of one point, where there is no next point to mix with.
    if (i >= n - 1) {
        pos = a->position();
        rot = a->rotation();
        return;
    }
    const Transform* b = path->GetChild(i + 1);
    const float f = Mathf::Clamp01(s - static_cast<float>(i));
    pos = glm::mix(a->position(), b->position(), f);
    Quaternion qa = a->rotation(), qb = b->rotation();
    // Normalised linear interpolation, along the shorter arc.
    if (glm::dot(qa, qb) < 0) qb = -qb;
    rot = glm::normalize(Quaternion(qa.w + (qb.w - qa.w) * f, qa.x + (qb.x - qa.x) * f, qa.y + (qb.y - qa.y) * f,
                                    qa.z + (qb.z - qa.z) * f));
}

// With a stored length of 30, wt 15 becomes t 0.5. A path of no length gives t 1, its last point.
void TrackSegment::GetPointAtInWorldUnit(float wt, Vector3& pos, Quaternion& rot) const {
    GetPointAt(m_WorldLength > 0 ? wt / m_WorldLength : 1.0f, pos, rot);
}

void TrackSegment::PlaceEntryAt(const Vector3& pos, const Quaternion& rot) {
    Vector3 entryPos;
    Quaternion entryRot;
    // Turned first, because turning the segment carries its entry along; the move then closes the
    // remaining gap. An entry at z 58 and a pos at z 60 shift the segment by 2.
    transform()->SetRotation(rot);
    GetPointAt(0.0f, entryPos, entryRot);
    transform()->SetPosition(transform()->position() + (pos - entryPos));
}

void TrackSegment::UpdateWorldLength() { m_WorldLength = MeasurePathLength(); }

float TrackSegment::MeasurePathLength() const {
    float length = 0;
    const Transform* path = pathParent.get();
    if (!path) return length;
    for (int k = 1; k < path->childCount(); ++k)
        length += glm::distance(path->GetChild(k - 1)->position(), path->GetChild(k)->position());
    return length;
}

std::string TrackSegment::TemplateProblem() const {
    const float length = MeasurePathLength();
    // NaN needs its own test, because it compares false with the limit. A length of exactly the
    // limit passes.
    if (!std::isfinite(length) || length > k_MaxWorldLength)
        return "its path is " + Number(length) + " units long, more than the " + Number(k_MaxWorldLength) +
               " a segment may be";
    if (obstaclePositions.size() > k_MaxObstaclePositions)
        return "it has " + std::to_string(obstaclePositions.size()) + " obstacle places, more than the " +
               std::to_string(k_MaxObstaclePositions) + " a segment may have";
    return {};
}

void TrackSegment::Cleanup() {
    // Coins must leave first, or they would be destroyed along with the segment they hang under.
    ReturnCoins();
    Destroy(gameObject());
}

void TrackSegment::ClearPlaced() {
    ReturnCoins();
    Transform* coins = collectibleTransform.get();
    TrackManager* owner = manager.get();
    // Runs backwards so that a child leaving the list does not shift those still to be visited.
    if (Transform* root = objectRoot.get())
        for (int i = root->childCount() - 1; i >= 0; --i) {
            Transform* placed = root->GetChild(i);
            if (placed == coins) continue;
            if (!owner || !owner->placementPool().Give(placed->gameObject())) Destroy(placed->gameObject());
        }
    Transform* self = transform();
    // With 3 own children, 0 to 2 are scenery, 3 is ObjectRoot and pick-ups start at 4, so the
    // loop stops above 3. A count of -1, before the first enabling, removes nothing.
    for (int i = self->childCount() - 1; i > m_OwnChildren && m_OwnChildren >= 0; --i) {
        GameObject* pickup = self->GetChild(i)->gameObject();
        if (!owner || !owner->placementPool().Give(pickup)) Destroy(pickup);
    }
}

void TrackSegment::ReturnCoins() {
    if (Transform* coins = collectibleTransform.get()) {
        // The loop ends only when the child count falls, so each coin is detached first;
        // destruction alone would wait for the end of the frame.
        while (coins->childCount() > 0) {
            Transform* coin = coins->GetChild(0);
            coin->SetParent(nullptr, true);
            if (Coin::coinPool)
                Coin::coinPool->Free(coin->gameObject());
            else
                Destroy(coin->gameObject());
        }
    }
}

}  // namespace trilane
