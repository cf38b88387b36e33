/*
 * Connects a component to its game object and passes enabling, coroutines and timed calls on to
 * the shared engine state. The component itself keeps little more than flags and its owner, and
 * its lookups allow for having no owner.
 */
#include "platform/core/Component.h"

#include "platform/core/EngineInternal.h"
#include "platform/core/GameObject.h"

namespace trilane {

// Only the base part and the enabled flag are copied; the owner and registration are not taken
// from the source.
Component::Component(const Component& other) : Object(other), m_Enabled(other.m_Enabled) {}

Component::~Component() {
    if (m_Registered) EngineState().Unregister(this);
}

Transform* Component::transform() const { return m_GameObject ? m_GameObject->transform() : nullptr; }

const std::string& Component::name() const {
    // Static, so the returned reference stays valid when there is no game object.
    static const std::string empty;
    return m_GameObject ? m_GameObject->name() : empty;
}

bool Component::isActiveAndEnabled() const {
    return m_Enabled && m_GameObject && m_GameObject->activeInHierarchy() && m_GameObject->isLive() && !m_Destroying;
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    // Set before the engine is told, so isActiveAndEnabled already reads the new value during
    // Activate or Disable.
    m_Enabled = enabled;
    // Without a live game object only the flag changes.
    if (!m_GameObject || !m_GameObject->isLive()) return;
    auto& impl = EngineState();
    if (enabled)
        impl.Activate(this);
    else
        impl.Disable(this, false);
}

Coroutine Component::StartCoroutine(Routine routine) { return EngineState().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(Coroutine routine) { EngineState().StopRoutine(routine.id); }
void Component::StopAllCoroutines() { EngineState().StopRoutinesOf(handle()); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    // The 0 stands where InvokeRepeating passes its repeat rate.
    EngineState().AddInvoke(handle(), name, delay, 0, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float delay, float repeatRate, std::function<void()> fn) {
    EngineState().AddInvoke(handle(), name, delay, repeatRate, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) { EngineState().CancelInvokes(handle(), &name); }
// A null name selects no particular name, unlike the overload above.
void Component::CancelInvoke() { EngineState().CancelInvokes(handle(), nullptr); }
bool Component::IsInvoking(const std::string& name) const { return EngineState().IsInvoking(handle(), name); }

}  // namespace trilane
