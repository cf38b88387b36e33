#pragma once
// A character's animation state machine as data: parameters, states, transitions and the
// behaviours attached to states. Shared by every Animator that uses it (std::shared_ptr); built
// once by code or by the content loader, then only read. Animators call Prepare() when they bind,
// which resolves names to indices and logs each content error once.
//
// Transition rules (checked by the Animator once per evaluated frame, at most one fires):
//   - transitions from any state are checked first, then those of the current state, each group
//     in the order they were added;
//   - every condition must hold; triggers used by the transition that fires are consumed;
//   - with hasExitTime the state must also have reached exitTime (normalised). In a looping state
//     an exitTime below 1 is reached once per loop, when that point of the loop is crossed;
//     otherwise it is reached once normalizedTime >= exitTime and stays reached;
//   - a transition into the current state fires only when canTransitionToSelf is set.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorControllerParameter.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorTransition.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/Asset.h"
#include "platform/core/Fields.h"

namespace trilane {

class AnimatorController final : public Asset {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty = the first state

    void Fields(FieldVisitor& v);

    // Builders for code-made controllers. They return the new entry for further settings; the
    // reference stays valid until the next Add of the same kind.
    AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorState& AddState(std::string name, std::string clip, float length, bool loop);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);

    // Attaches a configured prototype to a state; each binding Animator gets a clone. Returns the
    // prototype, or null (logged) when the state does not exist or prototype is null.
    StateMachineBehaviour* AddBehaviour(std::string_view stateName, std::unique_ptr<StateMachineBehaviour> prototype);
    // The same with a registered behaviour created by name (see StateMachineBehaviour::Register).
    StateMachineBehaviour* AddBehaviour(std::string_view stateName, std::string_view behaviourName);
    // The same with a prototype made by factory.
    StateMachineBehaviour* AddBehaviour(std::string_view stateName, const StateMachineBehaviour::Factory& factory);
    // Prototypes attached to a state, in attachment order.
    void GetBehaviours(std::string_view stateName, std::vector<StateMachineBehaviour*>& out) const;

    int FindState(int nameHash) const;      // index into states, or -1
    int FindParameter(int nameHash) const;  // index into parameters, or -1
    int defaultStateIndex() const;          // -1 when there are no states

    // Resolves names after building or loading; logs content errors. Does nothing unless a builder
    // ran or MarkChanged() was called since the last time.
    void Prepare();
    // Call after editing the public lists directly once the controller has been prepared.
    void MarkChanged() { m_Dirty = true; }

    struct ResolvedCondition {
        AnimatorConditionMode mode;
        int parameter;  // -1: unknown name, the condition never holds
        float threshold;
    };
    struct ResolvedTransition {
        int from;  // -1: any state
        int to;
        size_t firstCondition;
        size_t conditionCount;
        bool hasExitTime;
        float exitTime;
        float duration;
        float offset;
        bool canTransitionToSelf;
    };
    // Valid after Prepare(); transitions with an unknown target are left out.
    const std::vector<ResolvedTransition>& resolvedTransitions() const { return m_Transitions; }
    const std::vector<ResolvedCondition>& resolvedConditions() const { return m_Conditions; }
    int stateSpeedParameter(size_t state) const { return m_SpeedParameters[state]; }
    int stateHash(size_t state) const { return m_StateHashes[state]; }
    int stateFullPathHash(size_t state) const { return m_StateFullHashes[state]; }
    int parameterHash(size_t parameter) const { return m_ParameterHashes[parameter]; }

    struct BehaviourSlot {
        std::string state;
        std::unique_ptr<StateMachineBehaviour> prototype;
        int stateIndex = -1;  // resolved by Prepare
    };
    const std::vector<BehaviourSlot>& behaviours() const { return m_Behaviours; }

private:
    void ResolveNames();
    void ResolveTransitions();

    std::vector<BehaviourSlot> m_Behaviours;
    std::vector<ResolvedTransition> m_Transitions;
    std::vector<ResolvedCondition> m_Conditions;
    std::vector<int> m_SpeedParameters;
    std::vector<int> m_StateHashes;
    std::vector<int> m_StateFullHashes;
    std::vector<int> m_ParameterHashes;
    bool m_Dirty = true;
};

}  // namespace trilane
