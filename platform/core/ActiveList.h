#pragma once
// The enabled components of one kind that a frame-stage system walks every frame (animators,
// particle systems, audio sources, renderers). Components add themselves in OnEnable and remove
// themselves in OnDisable; removal during a walk only clears the slot, and the walk compacts
// afterwards, so a callback may enable or disable other members safely.
// Main thread only. Not owning. No allocation once the list has reached its working size.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace trilane {

template <class T>
class ActiveList {
public:
    void Add(T* item) {
        if (std::find(m_Items.begin(), m_Items.end(), item) == m_Items.end()) m_Items.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(m_Items.begin(), m_Items.end(), item);
        if (it == m_Items.end()) return;
        if (m_Walking > 0) {
            *it = nullptr;
            m_Holes = true;
        } else {
            m_Items.erase(it);
        }
    }
    // Calls fn(T&) for every member present when the walk began and still present.
    template <class Fn>
    void ForEach(Fn&& fn) {
        ++m_Walking;
        const size_t n = m_Items.size();
        for (size_t i = 0; i < n; ++i)
            if (T* item = m_Items[i]) fn(*item);
        if (--m_Walking == 0 && m_Holes) {
            std::erase(m_Items, nullptr);
            m_Holes = false;
        }
    }
    // Members in the order they were enabled; may contain nulls during a walk.
    const std::vector<T*>& items() const { return m_Items; }
    size_t size() const { return m_Items.size(); }

private:
    std::vector<T*> m_Items;
    int m_Walking = 0;
    bool m_Holes = false;
};

}  // namespace trilane
