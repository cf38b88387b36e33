/*
 * Keeps the delayed and repeating calls that components ask for and runs those that are due.
 * Cancelling only marks an entry and sets invokesDirty; RunInvokes walks the list by index and
 * leaves erasing to the sweep after its loop, so a callback can add or cancel invokes meanwhile.
 */
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Time.h"

namespace trilane {

void EngineImpl::AddInvoke(ObjectHandle owner, const std::string& name, float delay, float repeat,
                           std::function<void()> fn) {
    invokes.push_back(InvokeEntry{owner, name, Time::timeAsDouble() + std::max(0.0f, delay), repeat, std::move(fn)});
}

void EngineImpl::CancelInvokes(ObjectHandle owner, const std::string* name) {
    for (auto& e : invokes)
        if (e.owner == owner && (!name || e.name == *name) && !e.cancelled) {
            e.cancelled = true;
            invokesDirty = true;
        }
}

bool EngineImpl::IsInvoking(ObjectHandle owner, const std::string& name) const {
    for (const auto& e : invokes)
        if (!e.cancelled && e.owner == owner && e.name == name) return true;
    return false;
}

void EngineImpl::RunInvokes() {
    const double now = Time::timeAsDouble();
    // Invokes added by a callback land at or past n and wait for the next run, even with no delay.
    const size_t n = invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes[i].cancelled || invokes[i].due > now) continue;
        auto* owner = static_cast<Component*>(Object::Resolve(invokes[i].owner));
        if (!owner || owner->m_Destroying) {
            invokes[i].cancelled = true;
            invokesDirty = true;
            continue;
        }
        // The call may add invokes; keep a copy of the function while it runs.
        std::function<void()> fn = invokes[i].fn;
        if (invokes[i].repeat > 0) {
            // Steps from the due time, not from now, so late frames add no drift. One run makes
            // one call per entry: due 1.0, repeat 0.5, now 2.2 calls once and leaves 1.5, already
            // due next run.
            invokes[i].due += invokes[i].repeat;
        } else {
            invokes[i].cancelled = true;
            invokesDirty = true;
        }
        Guarded("Invoke", owner, [&fn] { fn(); });
    }
    SweepInvokes();
}

void EngineImpl::SweepInvokes() {
    if (!invokesDirty) return;
    std::erase_if(invokes, [](const InvokeEntry& e) { return e.cancelled; });
    invokesDirty = false;
}

}  // namespace trilane
