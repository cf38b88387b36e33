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
    m_Origins.clear();
}

size_t PlacementPool::EntryFor(const GameObject& source) {
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].source == &source) return i;
    m_Entries.push_back(Entry{&source, {}});
    return m_Entries.size() - 1;
}

GameObject* PlacementPool::MakeCopy(size_t entry) {
    GameObject* copy = Instantiate(*m_Entries[entry].source);
    // A copy that was picked up and destroyed leaves its place to the next: the list stays as long
    // as the most copies alive at once.
    for (Origin& origin : m_Origins)
        if (!origin.live) {
            origin = Origin{copy, copy, entry};
            return copy;
        }
    m_Origins.push_back(Origin{copy, copy, entry});
    return copy;
}

void PlacementPool::Reserve(const GameObject& source, int count) {
    const size_t index = EntryFor(source);
    if (count <= 0 || m_Entries[index].free.size() >= static_cast<size_t>(count)) return;
    // Twice as much room: copies made later, when the pool runs dry, come back here as well.
    m_Entries[index].free.reserve(static_cast<size_t>(count) * 2);
    m_Origins.reserve(m_Origins.size() + static_cast<size_t>(count) * 2);
    const size_t first = m_Entries[index].free.size();
    while (m_Entries[index].free.size() < static_cast<size_t>(count))
        m_Entries[index].free.emplace_back(MakeCopy(index));
    // All active at once before they rest, as for the coin pool: the collision world keeps room.
    for (size_t i = first; i < m_Entries[index].free.size(); ++i) m_Entries[index].free[i]->SetActive(false);
}

GameObject* PlacementPool::Take(const GameObject& source, const Vector3& pos, const Quaternion& rot) {
    const size_t index = EntryFor(source);
    Entry& entry = m_Entries[index];
    GameObject* copy = nullptr;
    // A free copy may have been destroyed with its scene; those are skipped.
    while (!copy && !entry.free.empty()) {
        copy = entry.free.back().get();
        entry.free.pop_back();
    }
    if (!copy) {
        copy = MakeCopy(index);
        copy->transform()->SetPositionAndRotation(pos, rot);
        return copy;
    }
    ResetToTemplate(*copy, source);
    Renew(copy);
    copy->transform()->SetPositionAndRotation(pos, rot);
    copy->SetActive(source.activeSelf());
    return copy;
}

bool PlacementPool::Give(GameObject* object) {
    if (!object) return false;
    for (const Origin& origin : m_Origins) {
        if (origin.copy != object || origin.live.get() != object) continue;
        object->transform()->SetParent(nullptr, true);
        object->SetActive(false);
        m_Entries[origin.entry].free.emplace_back(object);
        return true;
    }
    return false;
}

size_t PlacementPool::freeCount(const GameObject& source) const {
    for (const Entry& entry : m_Entries)
        if (entry.source == &source) return entry.free.size();
    return 0;
}

void PlacementPool::ResetToTemplate(GameObject& copy, const GameObject& source) {
    copy.transform()->SetLocalScale(source.transform()->localScale());
    const auto& mine = copy.components();
    const auto& theirs = source.components();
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
