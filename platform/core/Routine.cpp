/*
 * Schedules coroutines on behalf of components. StartRoutine hands a coroutine frame to the
 * routines list and runs its first step at once; each co_await stores a RoutineWait in the
 * promise, and RunRoutines tests these waits and resumes those that are over. Stopping or
 * finishing only marks an entry, and SweepRoutines later destroys the frame and drops the entry.
 * Code that resumes game code must find entries again by index, since the list can grow meanwhile.
 */
#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Time.h"

namespace trilane {

bool Coroutine::isRunning() const { return id && EngineState().IsRoutineRunning(id); }

// Once this returns, the coroutine goes on to its final suspend point, so Resume sees done() and
// retires it like one that ended normally.
void Routine::promise_type::unhandled_exception() { LogCallbackFailure("Routine", Object::Resolve(owner)); }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = o.m_Handle;
        o.m_Handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

void detail::RoutineSuspend::await_suspend(Routine::Handle h) {
    wait.frame = Time::frameCount();
    // Until now until holds a duration; here it becomes a deadline. Waiting 0.5 s at time 12.0
    // stores 12.5.
    if (wait.kind == RoutineWait::Kind::ScaledTime) wait.until += Time::timeAsDouble();
    if (wait.kind == RoutineWait::Kind::RealTime) wait.until += Time::realtimeSinceStartup();
    h.promise().wait = std::move(wait);
}

void detail::ChildRoutineSuspend::await_suspend(Routine::Handle h) {
    auto& impl = EngineState();
    RoutineWait w;
    w.kind = RoutineWait::Kind::Routine;
    w.frame = Time::frameCount();
    h.promise().wait = w;
    // Runs the child's first step before returning, so its id can only be stored afterwards. A
    // child that finishes in that step no longer counts as running, and the parent goes on next
    // frame.
    const Coroutine child_id = impl.StartRoutineFor(h.promise().owner, child.Release());
    h.promise().wait.routine = child_id.id;
}

Coroutine EngineImpl::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    // A disabled component may still start routines while its game object is active in the
    // hierarchy. On refusal the routine was not released, so its destructor frees the frame.
    if (!owner->isActiveAndEnabled() && !(owner->gameObject() && owner->gameObject()->activeInHierarchy())) {
        Debug::LogError(std::string("Coroutine couldn't be started because the game object '") + owner->name() +
                        "' is inactive!");
        return {};
    }
    return StartRoutineFor(owner->handle(), routine.Release());
}

Coroutine EngineImpl::StartRoutineFor(ObjectHandle owner, Routine::Handle handle) {
    if (!handle) return {};
    handle.promise().owner = owner;
    const uint64_t id = nextRoutineId++;
    // Listed before its first step, so that code run in that step can already find it by owner.
    routines.push_back(RoutineEntry{handle, owner, id});
    Resume(routines.size() - 1);
    return Coroutine{id};
}

void EngineImpl::Resume(size_t index) {
    Routine::Handle h = routines[index].handle;
    // While set, RunRoutines will not re-enter this routine and SweepRoutines will not destroy its
    // frame, even if it stops itself.
    routines[index].running = true;
    h.resume();
    // The vector may have grown while the routine ran.
    RoutineEntry& e = routines[index];
    e.running = false;
    if (h.done()) {
        e.finished = true;
        routinesDirty = true;
    }
}

// Only marks the entry, because the routine may be the one calling, and destroying a coroutine
// that is not suspended is undefined.
void EngineImpl::StopRoutine(uint64_t id) {
    for (auto& r : routines)
        if (r.id == id) {
            r.finished = true;
            routinesDirty = true;
        }
}

void EngineImpl::StopRoutinesOf(ObjectHandle owner) {
    for (auto& r : routines)
        if (r.owner == owner && !r.finished) {
            r.finished = true;
            routinesDirty = true;
        }
}

bool EngineImpl::IsRoutineRunning(uint64_t id) const {
    for (const auto& r : routines)
        if (r.id == id) return !r.finished;
    // A swept routine has no entry left, so an old id reads as not running.
    return false;
}

bool EngineImpl::WaitOver(const RoutineWait& w, double now, float real) const {
    switch (w.kind) {
        case RoutineWait::Kind::ScaledTime:
            return now >= w.until;
        case RoutineWait::Kind::RealTime:
            return real >= w.until;
        case RoutineWait::Kind::Until:
            return w.predicate();
        case RoutineWait::Kind::While:
            return !w.predicate();
        case RoutineWait::Kind::Routine:
            return !IsRoutineRunning(w.routine);
        case RoutineWait::Kind::Async:
            // A null operation counts as done, so awaiting one costs a frame instead of hanging.
            return !w.async || w.async->isDone();
        default:
            return true;
    }
}

void EngineImpl::RunRoutines() {
    const int frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const float real = Time::realtimeSinceStartup();
    // Routines started during the pass land past n and are left out; their first step has already
    // run.
    const size_t n = routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& r = routines[i];
        if (r.finished || r.running) continue;
        // The cast holds because owners come from a Component in StartRoutine and children inherit
        // their parent's owner.
        auto* owner = static_cast<Component*>(Object::Resolve(r.owner));
        if (!owner || owner->m_Destroying) {
            r.finished = true;
            routinesDirty = true;
            continue;
        }
        // This reference points into the coroutine frame, not the vector, so it survives growth of
        // routines during the predicate.
        const RoutineWait& w = r.handle.promise().wait;
        // A routine that suspended in frame 7 is first tested in frame 8, even if its wait is
        // already over.
        if (w.frame >= frame) continue;
        // A wait's predicate is game code: one that throws ends its routine as a throw in the
        // routine's body would. It may start routines, so the entry is found again by index.
        bool ready = false;
        if (!Guarded("Routine wait", owner, [&] { ready = WaitOver(w, now, real); })) {
            routines[i].finished = true;
            routinesDirty = true;
        } else if (ready) {
            Resume(i);
        }
    }
    // Sweeping after the loop keeps the indices steady while it runs.
    SweepRoutines();
}

void EngineImpl::SweepRoutines() {
    if (!routinesDirty) return;
    std::erase_if(routines, [](RoutineEntry& e) {
        if (!e.finished || e.running) return false;
        if (e.handle) e.handle.destroy();
        return true;
    });
    routinesDirty = false;
}

}  // namespace trilane
