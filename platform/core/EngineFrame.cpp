/*
 * Runs one frame as a fixed series of stages over the lists in EngineImpl. Starts come before
 * updates, and destroys are flushed after LateUpdate but before the render hooks, so those hooks
 * no longer meet objects destroyed during the frame.
 */
#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Time.h"

namespace trilane {

void Engine::Step(float unscaledStep) { Step(unscaledStep, Time::realtimeSinceStartup() + unscaledStep); }

void Engine::Step(float unscaledStep, float realtime) {
    EngineImpl& d = *m_Impl;
    m_InFrame = true;
    d.RunHooks(FrameStage::Input);
    Time::BeginFrame(unscaledStep, realtime);
    d.ProcessSceneLoads();
    d.RunStarts();
    d.RunHooks(FrameStage::Physics);
    d.RunUpdates(false);
    d.RunRoutines();
    d.RunInvokes();
    d.RunHooks(FrameStage::Animation);
    d.RunHooks(FrameStage::Tweens);
    d.RunUpdates(true);
    d.FlushDestroys();
    d.RunHooks(FrameStage::Render);
    m_InFrame = false;
}

void EngineImpl::RunHooks(FrameStage stage) {
    auto& list = hooks[static_cast<int>(stage)];
    for (size_t i = 0; i < list.size(); ++i) list[i].hook();
}

void EngineImpl::RunStarts() {
    // What Start creates or enables starts next frame.
    startQueue.Walk(nextOrder, [this](Component* c) {
        // A component that is inactive or disabled stays in the queue and is tried again next
        // frame.
        if (c->m_Destroying || c->m_Started || !c->isActiveAndEnabled()) return;
        // Marked and dequeued before the call, so Start is not repeated whatever happens inside
        // it.
        c->m_Started = true;
        startQueue.Remove(c);
        Guarded("Start", c, [c] { c->Start(); });
    });
}

void EngineImpl::RunUpdates(bool late) {
    (late ? lateUpdating : updating).Walk(nextOrder, [late](Component* c) {
        // Something created during this frame's Start or Update calls has not started yet, so it
        // gets no update before its own Start.
        if (!c->m_Started || !c->isActiveAndEnabled()) return;
        if (late)
            Guarded("LateUpdate", c, [c] { c->LateUpdate(); });
        else
            Guarded("Update", c, [c] { c->Update(); });
    });
}

}  // namespace trilane
