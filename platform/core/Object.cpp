#include "platform/core/Object.h"

#include <cassert>
#include <vector>

namespace trilane {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> freeSlots;
    uint64_t nextInstanceId = 1;

    ObjectHandle Add(Object* object) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back(Slot{});
            // Room for every slot to be freed: destroying objects then never allocates, and the
            // list grows only here, when objects are being made.
            if (freeSlots.capacity() < slots.capacity()) freeSlots.reserve(slots.capacity());
        }
        slots[index].object = object;
        return ObjectHandle{index, slots[index].generation};
    }

    void Remove(ObjectHandle handle) {
        Slot& slot = slots[handle.index];
        assert(slot.generation == handle.generation);
        slot.object = nullptr;
        ++slot.generation;
        freeSlots.push_back(handle.index);
    }
};

// Never destroyed: objects owned by other process-wide holders (loaded packages, databases) may
// be destroyed at exit after any function-local static would be.
Registry& GetRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

Object::Object() : m_Handle(GetRegistry().Add(this)), m_InstanceId(GetRegistry().nextInstanceId++) {}

Object::Object(const Object&) : Object() {}

void Object::TakeNewInstanceId() { m_InstanceId = GetRegistry().nextInstanceId++; }

Object::~Object() { GetRegistry().Remove(m_Handle); }

Object* Object::Resolve(ObjectHandle handle) {
    if (handle.index == 0) return nullptr;
    Registry& r = GetRegistry();
    if (handle.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace trilane
