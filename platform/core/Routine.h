#pragma once
// Routines: C++20 coroutines that resume on later frames.
//
//     Routine Blink() {
//         for (int i = 0; i < 10; ++i) { SetVisible(i % 2); co_await WaitForSeconds(0.1f); }
//     }
//     StartCoroutine(Blink());
//
// StartCoroutine runs the first step at once. A routine belongs to a component; it stops when
// that component is destroyed or its object deactivated. Awaitables: NextFrame, WaitForSeconds
// (scaled time), WaitForSecondsRealtime, WaitUntil / WaitWhile (predicate checked each frame),
// another Routine (runs as a child, the parent waits for it), a Coroutine handle, an
// AsyncOperation. Each resumes no earlier than the next frame.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

namespace trilane {

class Component;

// Handle of a started routine, for StopCoroutine and for waiting on it. 0 means none.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool isRunning() const;
};

// Something that completes on a later frame (scene loads and unloads, asset requests).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return m_Done; }
    float progress() const { return m_Done ? 1.0f : m_Progress; }
    void Complete() { m_Done = true; }
    void SetProgress(float p) { m_Progress = p; }

private:
    bool m_Done = false;
    float m_Progress = 0;
};

struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, Until, While, Routine, Async };
    Kind kind = Kind::None;
    int frame = 0;     // frame in which the routine suspended
    double until = 0;  // for the time waits
    std::function<bool()> predicate;
    uint64_t routine = 0;
    std::shared_ptr<AsyncOperation> async;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        ObjectHandle owner;
        Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        auto await_transform(NextFrame);
        auto await_transform(WaitForSeconds w);
        auto await_transform(WaitForSecondsRealtime w);
        auto await_transform(WaitUntil w);
        auto await_transform(WaitWhile w);
        auto await_transform(Routine child);
        auto await_transform(Coroutine handle);
        auto await_transform(std::shared_ptr<AsyncOperation> op);
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Gives up ownership to the scheduler.
    Handle Release() {
        Handle h = m_Handle;
        m_Handle = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(m_Handle); }

private:
    Handle m_Handle;
};

namespace detail {
struct RoutineSuspend {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct ChildRoutineSuspend {
    Routine child;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

inline auto Routine::promise_type::await_transform(NextFrame) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    return detail::RoutineSuspend{std::move(w)};
}
inline auto Routine::promise_type::await_transform(WaitForSeconds s) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::ScaledTime;
    w.until = s.seconds;
    return detail::RoutineSuspend{std::move(w)};
}
inline auto Routine::promise_type::await_transform(WaitForSecondsRealtime s) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealTime;
    w.until = s.seconds;
    return detail::RoutineSuspend{std::move(w)};
}
inline auto Routine::promise_type::await_transform(WaitUntil u) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(u.predicate);
    return detail::RoutineSuspend{std::move(w)};
}
inline auto Routine::promise_type::await_transform(WaitWhile u) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::While;
    w.predicate = std::move(u.predicate);
    return detail::RoutineSuspend{std::move(w)};
}
inline auto Routine::promise_type::await_transform(Routine child) {
    return detail::ChildRoutineSuspend{std::move(child)};
}
inline auto Routine::promise_type::await_transform(Coroutine handle) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Routine;
    w.routine = handle.id;
    return detail::RoutineSuspend{std::move(w)};
}
inline auto Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Async;
    w.async = std::move(op);
    return detail::RoutineSuspend{std::move(w)};
}

}  // namespace trilane
