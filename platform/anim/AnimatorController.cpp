/*
 * Gathers parameters, states, transitions and behaviour prototypes by name, then resolves the
 * names to list indices. The builders and Fields raise m_Dirty; Prepare lowers it and rebuilds the
 * resolved lists, names before transitions because transitions look up states and parameters.
 * Content errors are logged and given a fallback or left out, so one bad entry does not stop the
 * rest. Lookups also work before Prepare, by hashing the names on the spot.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"

namespace trilane {

void AnimatorController::Fields(FieldVisitor& v) {
    v("parameters", parameters);
    v("states", states);
    v("transitions", transitions);
    v("defaultState", defaultState);
    // Set even if the visitor only reads, as nothing here tells reading from writing; the next
    // Prepare then resolves again.
    m_Dirty = true;
}

AnimatorControllerParameter& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    m_Dirty = true;
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters.push_back(std::move(p));
    return parameters.back();
}

AnimatorState& AnimatorController::AddState(std::string name, std::string clip, float length, bool loop) {
    m_Dirty = true;
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.length = length;
    s.loop = loop;
    states.push_back(std::move(s));
    return states.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    m_Dirty = true;
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    return transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    return AddTransition("", std::move(to));
}

StateMachineBehaviour* AnimatorController::AddBehaviour(std::string_view stateName,
                                                        std::unique_ptr<StateMachineBehaviour> prototype) {
    if (!prototype) return nullptr;
    // The state has to be in the list already, so add states before their behaviours. FindState
    // hashes the names directly while changes are pending, so no Prepare is needed first.
    if (FindState(Animator::StringToHash(stateName)) < 0) {
        Debug::LogError("Animator controller \"" + name + "\" has no state \"" + std::string(stateName) +
                        "\" to attach " + prototype->typeName() + " to");
        return nullptr;
    }
    m_Dirty = true;
    m_Behaviours.push_back({std::string(stateName), std::move(prototype), -1});
    // The prototype lives on the heap, so this pointer stays valid when m_Behaviours grows and
    // moves its slots.
    return m_Behaviours.back().prototype.get();
}

StateMachineBehaviour* AnimatorController::AddBehaviour(std::string_view stateName, std::string_view behaviourName) {
    return AddBehaviour(stateName, StateMachineBehaviour::Create(behaviourName));
}

StateMachineBehaviour* AnimatorController::AddBehaviour(std::string_view stateName,
                                                        const StateMachineBehaviour::Factory& factory) {
    // Calling an empty std::function would throw, so an empty factory becomes a null prototype and
    // the result is null.
    return AddBehaviour(stateName, factory ? factory() : nullptr);
}

// Appends to out without clearing it. Slots are matched by name, not by stateIndex, so this works
// before Prepare as well.
void AnimatorController::GetBehaviours(std::string_view stateName, std::vector<StateMachineBehaviour*>& out) const {
    for (const auto& slot : m_Behaviours)
        if (slot.state == stateName) out.push_back(slot.prototype.get());
}

int AnimatorController::FindState(int nameHash) const {
    // The cached hashes serve only while nothing is marked as changed. The size test also catches
    // entries added to or removed from the public list directly, but not a rename in place, which
    // needs MarkChanged. With duplicate names both paths return the first entry.
    if (!m_Dirty && m_StateHashes.size() == states.size()) {
        for (size_t i = 0; i < m_StateHashes.size(); ++i)
            if (m_StateHashes[i] == nameHash) return static_cast<int>(i);
        return -1;
    }
    for (size_t i = 0; i < states.size(); ++i)
        if (Animator::StringToHash(states[i].name) == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
    if (!m_Dirty && m_ParameterHashes.size() == parameters.size()) {
        for (size_t i = 0; i < m_ParameterHashes.size(); ++i)
            if (m_ParameterHashes[i] == nameHash) return static_cast<int>(i);
        return -1;
    }
    for (size_t i = 0; i < parameters.size(); ++i)
        if (Animator::StringToHash(parameters[i].name) == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::defaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    const int found = FindState(Animator::StringToHash(defaultState));
    // An unknown default falls back to the first state, so -1 comes back only for an empty state
    // list.
    return found >= 0 ? found : 0;
}

void AnimatorController::Prepare() {
    if (!m_Dirty) return;
    // Lowered before resolving, so that FindState and FindParameter can use the hash lists as soon
    // as they are filled instead of hashing names on each lookup.
    m_Dirty = false;
    ResolveNames();
    ResolveTransitions();
}

void AnimatorController::ResolveNames() {
    m_StateHashes.clear();
    m_StateFullHashes.clear();
    m_ParameterHashes.clear();
    m_SpeedParameters.clear();
    // Parameters go first so that their hash list is complete when the state loop looks up speed
    // parameters.
    for (const auto& p : parameters) m_ParameterHashes.push_back(Animator::StringToHash(p.name));
    for (auto& s : states) {
        m_StateHashes.push_back(Animator::StringToHash(s.name));
        m_StateFullHashes.push_back(Animator::StringToHash("Base Layer." + s.name));
        // Written as a negation so that NaN is caught along with zero and negative lengths. The
        // fallback is stored in the state itself, so a later Prepare finds a valid length.
        if (!(s.length > 0)) {
            Debug::LogError("Animator controller \"" + name + "\": state \"" + s.name +
                            "\" has no positive length; using 1 second");
            s.length = 1;
        }
        int speedParameter = -1;
        if (!s.speedParameter.empty()) {
            speedParameter = FindParameter(Animator::StringToHash(s.speedParameter));
            // A parameter of another type is refused just like a missing one. The state then keeps
            // -1, meaning no speed parameter.
            if (speedParameter < 0 || parameters[speedParameter].type != AnimatorControllerParameterType::Float) {
                Debug::LogError("Animator controller \"" + name + "\": state \"" + s.name +
                                "\" uses the missing float parameter \"" + s.speedParameter + "\" as its speed");
                speedParameter = -1;
            }
        }
        // Pushed for every state, with or without a parameter, because stateSpeedParameter indexes
        // this list by state.
        m_SpeedParameters.push_back(speedParameter);
    }
    if (!defaultState.empty() && FindState(Animator::StringToHash(defaultState)) < 0)
        Debug::LogError("Animator controller \"" + name + "\": default state \"" + defaultState +
                        "\" does not exist; starting in the first state");
    // Positions may have shifted since attachment, so each slot is looked up again; one whose
    // state was renamed or removed gets -1.
    for (auto& slot : m_Behaviours) slot.stateIndex = FindState(Animator::StringToHash(slot.state));
}

void AnimatorController::ResolveTransitions() {
    m_Transitions.clear();
    m_Conditions.clear();
    for (const auto& t : transitions) {
        const int from = t.from.empty() ? -1 : FindState(Animator::StringToHash(t.from));
        const int to = FindState(Animator::StringToHash(t.to));
        // An index of -1 has two meanings here: no source name means any state, while a name that
        // was not found is an error. Only the second drops the transition.
        if ((!t.from.empty() && from < 0) || to < 0) {
            Debug::LogError("Animator controller \"" + name + "\": transition \"" + t.from + "\" -> \"" + t.to +
                            "\" names a state that does not exist; it is ignored");
            continue;
        }
        // Conditions of all transitions share one list, and each transition stores its start and
        // count. If the first kept transition has 2 conditions and the second has 1, they get
        // start 0, count 2 and start 2, count 1. The start must be read before the loop below
        // appends.
        ResolvedTransition r{from,       to,       m_Conditions.size(),  t.conditions.size(), t.hasExitTime, t.exitTime,
                             t.duration, t.offset, t.canTransitionToSelf};
        if (t.conditions.empty() && !t.hasExitTime) {
            // It would fire on every frame; the only sensible reading is "at the end of the clip".
            Debug::LogWarning("Animator controller \"" + name + "\": transition \"" + t.from + "\" -> \"" + t.to +
                              "\" has neither conditions nor an exit time; it leaves at exit time 1");
            // Only the resolved copy is changed; the authored transition keeps its settings.
            r.hasExitTime = true;
            r.exitTime = 1;
        }
        for (const auto& c : t.conditions) {
            const int p = FindParameter(Animator::StringToHash(c.parameter));
            if (p < 0)
                Debug::LogError("Animator controller \"" + name + "\": transition \"" + t.from + "\" -> \"" + t.to +
                                "\" tests the missing parameter \"" + c.parameter + "\"; it never fires");
            // A condition on a missing parameter is still stored, with index -1. Leaving it out
            // would break conditionCount and make the range run into the next transition's
            // conditions.
            m_Conditions.push_back({c.mode, p, c.threshold});
        }
        m_Transitions.push_back(r);
    }
}

}  // namespace trilane
