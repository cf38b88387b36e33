/*
 * Copies an object tree in two passes. CloneTree first copies objects and components and records
 * which copy belongs to which source handle; RemapVisitor then redirects references within the
 * source tree to the matching copies. CloneRoot runs both and returns a dormant tree, which
 * InstantiateTemplate hands to the caller as it is and Place puts into a scene or under a parent.
 */
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"

namespace trilane {
namespace {

// Index in the high half, generation in the low: index 5, generation 2 gives 0x500000002. Handles
// from different uses of one slot thus get different keys.
uint64_t Key(ObjectHandle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }

class RemapVisitor final : public NullFieldVisitor {
public:
    // map: (source handle key, copy) sorted by key.
    explicit RemapVisitor(const std::vector<EngineImpl::CopyEntry>& map) : m_Map(map) {}
    void VisitRef(const char*, RefBase& ref, const std::type_info&, RefAccepts) override {
        const uint64_t key = Key(ref.handle());
        auto it = std::lower_bound(m_Map.begin(), m_Map.end(), key,
                                   [](const EngineImpl::CopyEntry& e, uint64_t k) { return e.key < k; });
        // A reference without an entry points outside the copied tree, or to something being
        // destroyed, and keeps the target it has.
        if (it != m_Map.end() && it->key == key) ref.SetObject(it->copy);
    }

private:
    const std::vector<EngineImpl::CopyEntry>& m_Map;
};

}  // namespace

struct InstantiateAccess {
    using Map = std::vector<EngineImpl::CopyEntry>;

    static std::unique_ptr<GameObject> CloneRoot(const GameObject& source) {
        auto& d = EngineState();
        // The engine's buffers, kept between copies so that they stop allocating once grown; a
        // copy made while one is being made (from a component's copy) uses its own.
        Map ownMap;
        std::vector<Component*> ownCloned;
        const bool outermost = d.cloneDepth++ == 0;
        Map& map = outermost ? d.copyMap : ownMap;
        std::vector<Component*>& cloned = outermost ? d.copyCloned : ownCloned;
        map.clear();
        cloned.clear();
        auto root = GameObject::CreateTemplate(source.name());
        CloneTree(source, root.get(), map, cloned);
        // VisitRef searches by halves and needs the order.
        std::sort(map.begin(), map.end(),
                  [](const EngineImpl::CopyEntry& a, const EngineImpl::CopyEntry& b) { return a.key < b.key; });
        RemapVisitor remap(map);
        // Runs only once the whole tree is copied, because a component may refer to an object or
        // component that CloneTree reaches later.
        for (Component* c : cloned) c->Fields(remap);
        map.clear();
        cloned.clear();
        --d.cloneDepth;
        return root;
    }

    static void CloneTree(const GameObject& src, GameObject* dst, Map& map, std::vector<Component*>& cloned) {
        map.push_back({Key(src.handle()), dst});
        dst->SetLayer(src.layer());
        dst->m_ActiveSelf = src.activeSelf();
        // The copy was made active; its children are created from this flag, and adopting the
        // copy sets the flags of the whole tree afresh from where it lands.
        dst->m_ActiveInHierarchy = dst->m_ActiveInHierarchy && dst->m_ActiveSelf;
        Transform* t = dst->transform();
        const Transform* st = src.transform();
        t->SetLocalPosition(st->localPosition());
        t->SetLocalRotation(st->localRotation());
        t->SetLocalScale(st->localScale());
        map.push_back({Key(st->handle()), t});
        for (const auto& c : src.components()) {
            // The copy's constructor has already made its Transform, which was filled in and
            // mapped above; cloning it too would give the object a second one.
            if (c.get() == st || c->m_Destroying) continue;
            std::unique_ptr<Component> copy = c->Clone();
            map.push_back({Key(c->handle()), copy.get()});
            cloned.push_back(copy.get());
            // The copy belongs to no scene yet, so Attach activates nothing and no component wakes
            // while its references still point into the source.
            dst->Attach(std::move(copy));
        }
        for (size_t i = 0; i < src.childCount(); ++i) {
            if (src.child(i)->m_Destroying) continue;
            GameObject* child = dst->CreateTemplateChild(src.child(i)->name());
            CloneTree(*src.child(i), child, map, cloned);
        }
    }

    // position and rotation come together or not at all: rotation is read whenever position is
    // given. With neither, the copy keeps the source's local values relative to its new parent.
    static GameObject* Place(const GameObject& source, Transform* parent, const Vector3* position,
                             const Quaternion* rotation) {
        auto& d = EngineState();
        std::unique_ptr<GameObject> root = CloneRoot(source);
        LifecycleBatch batch;
        GameObject* placed =
            GameObject::Adopt(std::move(root), parent ? parent->gameObject() : nullptr, d.EnsureActiveScene());
        // Done before TreeBecameLive, so that the tree is already in its final place when it goes
        // live.
        if (position) placed->transform()->SetPositionAndRotation(*position, *rotation);
        d.TreeBecameLive(placed);
        return placed;
    }
};

std::unique_ptr<GameObject> InstantiateTemplate(const GameObject& source) {
    return InstantiateAccess::CloneRoot(source);
}

GameObject* Instantiate(const GameObject& source, Transform* parent) {
    return InstantiateAccess::Place(source, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiateAccess::Place(source, parent, &position, &rotation);
}

}  // namespace trilane
