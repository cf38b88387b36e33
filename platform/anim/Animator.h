#pragma once
// Plays an AnimatorController on one character: parameter values, the current state, its time,
// transitions, state behaviours and the procedural pose.
//
// Evaluated once per frame in the Animation stage (after Update and routines, so parameters set
// by game code this frame are seen this frame), while active and enabled: time advances by
// Time::deltaTime * speed * state speed (* the state's speed parameter), then at most one
// transition fires, then the pose is computed. Enabling the component (re)binds the controller:
// parameters take their defaults and the default state is entered (its behaviours' OnStateEnter
// run at once). Disabling keeps nothing running and calls no OnStateExit.
// No allocation per frame; binding allocates the parameter values and behaviour clones.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/Pose.h"
#include "platform/core/Component.h"

namespace trilane {

class Animator final : public Component {
    TRILANE_COMPONENT(Animator)
public:
    Animator() = default;
    // Copies the scene fields; the copy binds afresh when enabled.
    Animator(const Animator& other);
    ~Animator() override;

    std::shared_ptr<AnimatorController> controller;  // shared asset; null = nothing to play
    float speed = 1;                                 // playback multiplier of the whole animator

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // FNV-1a (32-bit) of the UTF-8 bytes, as a signed int. Stable across runs and platforms.
    static int StringToHash(std::string_view name);

    // Parameters by name or by StringToHash(name). An unknown name or a wrong type is logged once
    // per animator and parameter, and changes nothing; getters then return 0 / false.
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    // A trigger stays set until a transition that tests it fires, or until ResetTrigger.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool GetTrigger(int id) const;  // still set (not yet consumed)
    bool HasParameter(int id) const;

    // Jumps to a state now: OnStateExit of the current state's behaviours, then OnStateEnter of the
    // new one's. normalizedTime is where the new state starts. An unknown state is logged and
    // ignored.
    void Play(std::string_view stateName, float normalizedTime = 0);
    void Play(int stateNameHash, float normalizedTime = 0);
    bool HasState(int stateNameHash) const;

    // The current state; all zero when no controller is bound.
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    int currentState() const;  // short name hash of the current state, 0 when none
    float normalizedTime() const { return static_cast<float>(m_NormalizedTime); }
    const Pose& pose() const { return m_Pose; }
    // True once a controller with at least one state is bound.
    bool isInitialized() const { return m_State >= 0; }

    // Binds the controller afresh, as enabling does: default values, default state entered.
    void Rebind();
    // Frame stage entry; also usable by tools that scrub an animator by hand.
    void Evaluate(float deltaTime);

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct BehaviourRange {
        size_t first = 0, count = 0;
    };

    bool EnsureBound();
    void Bind();
    void EnterIfNeeded();
    // name is only for the log; empty when the caller passed a hash.
    Value* Find(int id, std::string_view name, AnimatorControllerParameterType type);
    const Value* Find(int id, std::string_view name, AnimatorControllerParameterType type) const;
    const Value* FindIn(int id, std::string_view name, AnimatorControllerParameterType type) const;
    void WarnOnce(int id, std::string_view name, const char* problem) const;
    void PlayState(int stateNameHash, std::string_view name, float normalizedTime);
    float EffectiveSpeed() const;
    const AnimatorController::ResolvedTransition* FindTransition(double previous) const;
    bool ConditionsHold(const AnimatorController::ResolvedTransition& t) const;
    void Fire(const AnimatorController::ResolvedTransition& t);
    void SwitchTo(int state, float normalizedTime, float blendSeconds);
    void CallEnter(int state);
    void CallExit(int state, const AnimatorStateInfo& info);
    void CallUpdate();
    void UpdatePose(float deltaTime);
    Pose StatePose() const;

    static void EvaluateAll();

    std::shared_ptr<AnimatorController> m_Bound;  // keeps the bound controller alive during callbacks
    std::vector<Value> m_Values;
    std::vector<std::unique_ptr<StateMachineBehaviour>> m_Behaviours;
    std::vector<BehaviourRange> m_StateBehaviours;  // per state, into m_Behaviours
    mutable std::vector<int> m_Warned;              // ids already reported
    int m_State = -1;
    double m_Time = 0;  // seconds in the current state
    double m_NormalizedTime = 0;
    bool m_NeedsEnter = false;
    int m_CallbackDepth = 0;
    unsigned m_SwitchSerial = 0;
    Pose m_Pose;
    Pose m_BlendFrom;
    float m_BlendDuration = 0;
    float m_BlendElapsed = 0;
};

}  // namespace trilane
