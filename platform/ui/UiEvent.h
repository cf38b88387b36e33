#pragma once
// A list of listeners called in the order they were added (a button's onClick, a slider's
// onValueChanged). Listeners are copied with their component, so a listener added to a template
// fires on every copy: capture Refs or values, not raw pointers into the template.
//
// A listener may add listeners or remove them all while the event runs: additions are called
// from the next Invoke on, and RemoveAllListeners stops the remaining calls of this one. A
// listener that throws is logged and the others still run. Invoke allocates nothing.
// Main thread only.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/ExceptionGuard.h"

namespace trilane {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    // A copy holds what the source will hold once its running Invoke (if any) has finished.
    UiEvent(const UiEvent& other) : m_Listeners(other.m_ClearPending ? std::vector<Listener>{} : other.m_Listeners) {
        m_Listeners.insert(m_Listeners.end(), other.m_Pending.begin(), other.m_Pending.end());
    }
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other && m_Depth == 0) *this = UiEvent(other);
        return *this;
    }
    UiEvent(UiEvent&&) = default;
    UiEvent& operator=(UiEvent&&) = default;

    void AddListener(Listener listener) {
        if (!listener) return;
        (m_Depth > 0 ? m_Pending : m_Listeners).push_back(std::move(listener));
    }
    void RemoveAllListeners() {
        m_Pending.clear();
        if (m_Depth > 0)
            m_ClearPending = true;
        else
            m_Listeners.clear();
    }
    size_t listenerCount() const { return (m_ClearPending ? 0 : m_Listeners.size()) + m_Pending.size(); }

    void Invoke(Args... args) {
        ++m_Depth;
        // The list does not change while any Invoke runs, so indices stay valid.
        for (size_t i = 0; i < m_Listeners.size() && !m_ClearPending; ++i) {
            Guarded("UI listener", "", [&] { m_Listeners[i](args...); });
        }
        if (--m_Depth == 0) ApplyPending();
    }

private:
    void ApplyPending() {
        if (m_ClearPending) {
            m_Listeners.clear();
            m_ClearPending = false;
        }
        if (m_Pending.empty()) return;
        for (Listener& l : m_Pending) m_Listeners.push_back(std::move(l));
        m_Pending.clear();
    }

    std::vector<Listener> m_Listeners;
    std::vector<Listener> m_Pending;  // added while an Invoke ran
    int m_Depth = 0;                  // nested Invokes running
    bool m_ClearPending = false;      // RemoveAllListeners called while an Invoke ran
};

}  // namespace trilane
