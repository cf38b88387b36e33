#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeTests.h"

namespace trilane {

// A collider's life in the Bullet world. Kept while the collider exists, in or out of the world.
struct ColliderBody {
    Collider* owner = nullptr;
    const GameObject* gameObject = nullptr;
    btCollisionObject bullet;
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphere{0.5f};
    WorldShape shape;
    bool trigger = false;       // as inserted into the broad phase
    uint64_t changeSerial = 0;  // world serial of the last change of shape or pose
    int index = -1;             // slot in Impl::active; -1 while outside the world
};

// What the per-frame sync reads of each collider in the world, packed so that the scan over all
// of them touches as little memory as possible.
struct ActiveEntry {
    ColliderBody* body;
    const Collider* collider;
    const Transform* transform;
    uint64_t version;  // transform world version last synced
    LocalShape local;  // shape fields last synced
    bool trigger;      // trigger flag last synced
};

namespace {

// Broad-phase filter: solid pairs never become pairs, only those with a trigger in them.
constexpr int k_SolidGroup = 1;
constexpr int k_TriggerGroup = 2;

// Per-pair state kept in the pair cache's user slot.
constexpr uintptr_t k_Tested = 1;
constexpr uintptr_t k_Touching = 2;

btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }

ColliderBody* BodyOf(const btBroadphaseProxy* proxy) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return static_cast<ColliderBody*>(object->getUserPointer());
}

bool InMask(const Collider* c, int mask) { return (static_cast<uint32_t>(mask) >> c->layer()) & 1u; }

struct Contact {
    ObjectHandle a, b;           // a is the older of the two colliders
    uint64_t firstId, secondId;  // their instance ids, for a replayable order
    bool operator<(const Contact& o) const {
        return firstId != o.firstId ? firstId < o.firstId : secondId < o.secondId;
    }
};

bool Older(const Collider* x, const Collider* y) { return x->instanceId() < y->instanceId(); }

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration* config = nullptr;
    btCollisionDispatcher* dispatcher = nullptr;
    btDbvtBroadphase* broadphase = nullptr;
    btCollisionWorld* world = nullptr;
    std::vector<ActiveEntry> active;
    std::vector<Contact> contacts;
    std::vector<Collider*> found;  // scratch list of the last overlap query
    uint64_t serial = 0;
    uint64_t lastPassSerial = 0;
    int bodies = 0;  // colliders with a body, in the world or not

    void Insert(ColliderBody& b);
    void Extract(ColliderBody& b);
    void Place(ColliderBody& b);
    void SyncEntry(ActiveEntry& e);
    void CollectBegun();
    void Deliver(ObjectHandle receiver, ObjectHandle other);
};

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders of objects torn down at exit still release through it.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : m(std::make_unique<Impl>()) {
    BulletMemory::Install();
    btDefaultCollisionConstructionInfo info;
    // Bullet's contact algorithms are never used; keep their pools token-sized.
    info.m_defaultMaxPersistentManifoldPoolSize = 1;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1;
    m->config = new btDefaultCollisionConfiguration(info);
    m->dispatcher = new btCollisionDispatcher(m->config);
    m->broadphase = new btDbvtBroadphase();
    m->world = new btCollisionWorld(m->dispatcher, m->broadphase, m->config);
    m->active.reserve(512);
    m->contacts.reserve(64);
    m->found.reserve(64);
    Engine::Get().AddHook(FrameStage::Physics, [] { PhysicsWorld::Get().Step(); });
}

PhysicsWorld::~PhysicsWorld() {
    delete m->world;
    delete m->broadphase;
    delete m->dispatcher;
    delete m->config;
}

size_t PhysicsWorld::colliderCount() const { return m->active.size(); }
size_t PhysicsWorld::pairCount() const {
    return static_cast<size_t>(m->broadphase->getOverlappingPairCache()->getNumOverlappingPairs());
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::Add(Collider& c) {
    if (!c.m_Body) {
        c.m_Body = new ColliderBody();
        c.m_Body->owner = &c;
        c.m_Body->gameObject = c.gameObject();
        c.m_Body->bullet.setUserPointer(c.m_Body);
        ++m->bodies;
    }
    ColliderBody& b = *c.m_Body;
    if (b.index >= 0) return;
    const LocalShape local = c.localShape();
    b.trigger = c.isTrigger;
    const Transform* t = c.transform();
    b.shape = WorldShape::Place(local, t->localToWorldMatrix());
    b.index = static_cast<int>(m->active.size());
    m->active.push_back({&b, &c, t, t->worldVersion(), local, c.isTrigger});
    m->Insert(b);
}

void PhysicsWorld::Remove(Collider& c) {
    ColliderBody* b = c.m_Body;
    if (!b || b->index < 0) return;
    m->Extract(*b);
    const ActiveEntry last = m->active.back();
    m->active[static_cast<size_t>(b->index)] = last;
    last.body->index = b->index;
    m->active.pop_back();
    b->index = -1;
}

void PhysicsWorld::Release(Collider& c) {
    Remove(c);
    if (c.m_Body) --m->bodies;
    delete c.m_Body;
    c.m_Body = nullptr;
}

void PhysicsWorld::ReserveForAll() {
    const int outside = m->bodies - static_cast<int>(m->active.size());
    m->active.reserve(static_cast<size_t>(m->bodies));
    m->world->getCollisionObjectArray().reserve(m->bodies);
    // The broad phase gives each object a proxy and a leaf with its parent node in its tree.
    BulletMemory::Keep(sizeof(btDbvtProxy), outside);
    BulletMemory::Keep(sizeof(btDbvtNode), 2 * outside);
}

void PhysicsWorld::Impl::Insert(ColliderBody& b) {
    Place(b);
    const int group = b.trigger ? k_TriggerGroup : k_SolidGroup;
    const int mask = b.trigger ? (k_TriggerGroup | k_SolidGroup) : k_TriggerGroup;
    world->addCollisionObject(&b.bullet, group, mask);
    const Bounds box = b.shape.bounds();
    broadphase->setAabb(b.bullet.getBroadphaseHandle(), Bt(box.min()), Bt(box.max()), dispatcher);
    b.changeSerial = ++serial;
}

void PhysicsWorld::Impl::Extract(ColliderBody& b) {
    // Removing the proxy drops its pairs, which ends their overlaps.
    world->removeCollisionObject(&b.bullet);
}

// Mirrors the synced shape into Bullet's object: its pose and its primitive.
void PhysicsWorld::Impl::Place(ColliderBody& b) {
    const WorldShape& s = b.shape;
    if (s.kind == LocalShape::Kind::Sphere) {
        if (b.sphere.getRadius() != s.radius) b.sphere.setUnscaledRadius(s.radius);
        b.bullet.setCollisionShape(&b.sphere);
    } else {
        const btVector3 half = Bt(s.halfExtents);
        if (b.box.getHalfExtentsWithMargin() != half || b.box.getMargin() != 0) {
            b.box.~btBoxShape();
            new (&b.box) btBoxShape(half);
            b.box.setMargin(0);
        }
        b.bullet.setCollisionShape(&b.box);
    }
    const glm::mat3& a = s.axes;
    const btMatrix3x3 basis(a[0].x, a[1].x, a[2].x, a[0].y, a[1].y, a[2].y, a[0].z, a[1].z, a[2].z);
    b.bullet.setWorldTransform(btTransform(basis, Bt(s.center)));
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::Impl::SyncEntry(ActiveEntry& e) {
    const uint64_t version = e.transform->worldVersion();
    const LocalShape local = e.collider->localShape();
    // Compared as bytes: most of the colliders are asked every sync and few have changed, and a
    // float-wise compare cost more than the rest of the check. Where the two differ (a zero's
    // sign, a NaN) the shape placed is the same either way.
    static_assert(sizeof(LocalShape) == sizeof(LocalShape::Kind) + 6 * sizeof(float), "no padding to compare");
    if (version == e.version && e.collider->isTrigger == e.trigger && std::memcmp(&local, &e.local, sizeof local) == 0)
        return;
    ColliderBody& b = *e.body;
    e.version = version;
    e.local = local;
    e.trigger = e.collider->isTrigger;
    b.shape = WorldShape::Place(local, e.transform->localToWorldMatrix());
    if (e.collider->isTrigger != b.trigger) {
        // The broad-phase filter is fixed per proxy; a new proxy starts its pairs afresh.
        Extract(b);
        b.trigger = e.collider->isTrigger;
        Insert(b);
        return;
    }
    Place(b);
    const Bounds box = b.shape.bounds();
    broadphase->setAabb(b.bullet.getBroadphaseHandle(), Bt(box.min()), Bt(box.max()), dispatcher);
    b.changeSerial = ++serial;
}

void PhysicsWorld::Sync() {
    for (ActiveEntry& e : m->active) m->SyncEntry(e);
}

// ---------------------------------------------------------------- trigger contacts

void PhysicsWorld::Step() {
    Sync();
    m->broadphase->calculateOverlappingPairs(m->dispatcher);
    m->CollectBegun();
    // Callbacks may enable, disable or destroy colliders; the list was taken before any ran.
    for (size_t i = 0; i < m->contacts.size(); ++i) {
        const Contact c = m->contacts[i];
        m->Deliver(c.a, c.b);
        m->Deliver(c.b, c.a);
    }
    m->contacts.clear();
}

void PhysicsWorld::Impl::CollectBegun() {
    btBroadphasePairArray& pairs = broadphase->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& p = pairs[i];
        const ColliderBody* b0 = BodyOf(p.m_pProxy0);
        const ColliderBody* b1 = BodyOf(p.m_pProxy1);
        const auto state = reinterpret_cast<uintptr_t>(p.m_internalInfo1);
        const bool changed = b0->changeSerial > lastPassSerial || b1->changeSerial > lastPassSerial;
        if ((state & k_Tested) && !changed) continue;
        const bool touching = b0->gameObject != b1->gameObject && ShapeTests::Overlap(b0->shape, b1->shape);
        if (touching && !(state & k_Touching)) {
            const Collider* x = b0->owner;
            const Collider* y = b1->owner;
            if (Older(y, x)) std::swap(x, y);
            contacts.push_back({x->handle(), y->handle(), x->instanceId(), y->instanceId()});
        }
        p.m_internalInfo1 = reinterpret_cast<void*>(k_Tested | (touching ? k_Touching : 0));
    }
    lastPassSerial = serial;
    std::sort(contacts.begin(), contacts.end());
}

void PhysicsWorld::Impl::Deliver(ObjectHandle receiverHandle, ObjectHandle otherHandle) {
    auto* receiver = static_cast<Collider*>(Object::Resolve(receiverHandle));
    if (!receiver) return;
    GameObject* go = receiver->gameObject();
    for (size_t k = 0; k < go->components().size(); ++k) {
        auto* other = static_cast<Collider*>(Object::Resolve(otherHandle));
        if (!other) return;
        Component* c = go->components()[k].get();
        if (!c->isActiveAndEnabled()) continue;
        Guarded("OnTriggerEnter", c, [c, other] { c->OnTriggerEnter(*other); });
    }
}

// ---------------------------------------------------------------- queries

namespace {

struct OverlapCallback final : btBroadphaseAabbCallback {
    OverlapCallback(const WorldShape& s, int m, std::vector<Collider*>* out) : shape(s), mask(m), found(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (any) return false;  // the broad phase visits on; skip the narrow tests
        ColliderBody* b = BodyOf(proxy);
        if (!InMask(b->owner, mask) || !ShapeTests::Overlap(b->shape, shape)) return true;
        if (found)
            found->push_back(b->owner);
        else
            any = true;
        return !any;
    }
    const WorldShape& shape;
    int mask;
    std::vector<Collider*>* found;  // null: only whether there is any
    bool any = false;
};

struct RayCallback final : btBroadphaseRayCallback {
    RayCallback(const Vector3& o, const Vector3& d, float maxDistance, int m)
        : origin(o), dir(d), best(maxDistance), mask(m) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = maxDistance;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        ColliderBody* b = BodyOf(proxy);
        if (!InMask(b->owner, mask)) return true;
        float distance;
        Vector3 normal;
        if (!ShapeTests::Ray(b->shape, origin, dir, best, distance, normal)) return true;
        if (!found || distance < best || (distance == best && Older(b->owner, found))) {
            found = b->owner;
            best = distance;
            bestNormal = normal;
        }
        return true;
    }
    Vector3 origin, dir;
    float best;
    int mask;
    Collider* found = nullptr;
    Vector3 bestNormal{0.0f};
};

}  // namespace

const std::vector<Collider*>& PhysicsWorld::Overlapping(const WorldShape& shape, int layerMask) {
    Sync();
    m->found.clear();
    const Bounds box = shape.bounds();
    OverlapCallback callback(shape, layerMask, &m->found);
    m->broadphase->aabbTest(Bt(box.min()), Bt(box.max()), callback);
    std::sort(m->found.begin(), m->found.end(), Older);
    return m->found;
}

bool PhysicsWorld::Any(const WorldShape& shape, int layerMask) {
    Sync();
    const Bounds box = shape.bounds();
    OverlapCallback callback(shape, layerMask, nullptr);
    m->broadphase->aabbTest(Bt(box.min()), Bt(box.max()), callback);
    return callback.any;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, int layerMask,
                           RaycastHit& hit) {
    Sync();
    RayCallback callback(origin, dir, maxDistance, layerMask);
    m->broadphase->rayTest(Bt(origin), Bt(origin + dir * maxDistance), callback);
    if (!callback.found) return false;
    hit.collider = callback.found;
    hit.distance = callback.best;
    hit.point = origin + dir * callback.best;
    hit.normal = callback.bestNormal;
    return true;
}

}  // namespace trilane
