#pragma once
// Gives plain classes and static code an owner for routines that outlives scene changes: the
// routines run on one object named "CoroutineHandler", created on first use and kept across
// scene loads.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace trilane {

class CoroutineHandler : public Component {
    TRILANE_COMPONENT(CoroutineHandler)
public:
    // The handler, created (with its object) when there is none.
    static CoroutineHandler* instance();
    // Starts routine on the handler; its first step runs before this returns.
    static Coroutine StartStaticCoroutine(Routine routine);

    // Disabling the handler ends it: its object (and its routines) are destroyed and the next
    // request makes a fresh one.
    void OnDisable() override;

private:
    static Ref<CoroutineHandler> m_Instance;
};

}  // namespace trilane
