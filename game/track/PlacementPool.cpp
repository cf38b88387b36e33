#include "game/track/PlacementPool.h"

#include "game/track/Obstacle.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace trilane {

PlacementPool::~PlacementPool() { Clear(); }

void PlacementPool::Clear() {
    for (Entry& entry : m_Entries)
        for (Ref<GameObject>& copy : entry.free)
            if (copy) Destroy(copy.get());
    m_Entries.clear();
}

PlacementPool::Entry& PlacementPool::EntryFor(const Obstacle& source) {
    for (Entry& entry : m_Entries)
        if (entry.source == &source) return entry;
    return m_Entries.emplace_back(Entry{&source, {}});
}

GameObject* PlacementPool::MakeCopy(const Obstacle& source) {
    GameObject* copy = Instantiate(*source.gameObject());
    if (auto* kind = copy->GetComponent<Obstacle>()) kind->m_PooledFrom = const_cast<Obstacle*>(&source);
    return copy;
}

void PlacementPool::Reserve(const Obstacle& source, int count) {
    Entry& entry = EntryFor(source);
    if (count <= 0 || entry.free.size() >= static_cast<size_t>(count)) return;
    // Twice as much room: copies made later, when the pool runs dry, come back here as well.
    entry.free.reserve(static_cast<size_t>(count) * 2);
    while (entry.free.size() < static_cast<size_t>(count)) {
        GameObject* copy = MakeCopy(source);
        copy->SetActive(false);
        entry.free.emplace_back(copy);
    }
}

GameObject* PlacementPool::Take(const Obstacle& source, const Vector3& pos, const Quaternion& rot) {
    Entry& entry = EntryFor(source);
    GameObject* copy = nullptr;
    // A free copy may have been destroyed with its scene; those are skipped.
    while (!copy && !entry.free.empty()) {
        copy = entry.free.back().get();
        entry.free.pop_back();
    }
    if (!copy) {
        copy = MakeCopy(source);
        copy->transform()->SetPositionAndRotation(pos, rot);
        return copy;
    }
    ResetToTemplate(*copy, source);
    Renew(copy);
    copy->transform()->SetPositionAndRotation(pos, rot);
    copy->SetActive(source.gameObject()->activeSelf());
    return copy;
}

bool PlacementPool::Give(GameObject* object) {
    const Obstacle* kind = object ? object->GetComponent<Obstacle>() : nullptr;
    const Obstacle* source = kind ? kind->m_PooledFrom.get() : nullptr;
    if (!source) return false;
    for (Entry& entry : m_Entries) {
        if (entry.source != source) continue;
        object->transform()->SetParent(nullptr, true);
        object->SetActive(false);
        entry.free.emplace_back(object);
        return true;
    }
    return false;
}

size_t PlacementPool::freeCount(const Obstacle& source) const {
    for (const Entry& entry : m_Entries)
        if (entry.source == &source) return entry.free.size();
    return 0;
}

void PlacementPool::ResetToTemplate(GameObject& copy, const Obstacle& source) {
    const GameObject& original = *source.gameObject();
    copy.transform()->SetLocalScale(original.transform()->localScale());
    const auto& mine = copy.components();
    const auto& theirs = original.components();
    // A hit switches the collider off; a hit or a patrol changes the sound.
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        Component* c = mine[i].get();
        const Component* t = theirs[i].get();
        if (c->typeId() != t->typeId()) continue;
        c->SetEnabled(t->enabled());
        if (c->typeId() == AudioSource::StaticTypeId())
            static_cast<AudioSource*>(c)->ResetSettings(*static_cast<const AudioSource*>(t));
        if (c->typeId() == Animation::StaticTypeId()) static_cast<Animation*>(c)->Stop();
    }
    if (auto* kind = copy.GetComponent<Obstacle>()) kind->ResetPlacement();
}

}  // namespace trilane
