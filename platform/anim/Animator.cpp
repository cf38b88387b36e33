/*
 * Runs a state machine over a shared controller asset, keeping parameter values, behaviour clones
 * and timing per animator. Bind builds that data, and Evaluate, called from one engine hook for
 * each enabled animator, advances time, runs update behaviours, looks for a transition and
 * computes the pose. Play and fired transitions both go through SwitchTo, which changes the state
 * first and then calls exit and enter behaviours. Those behaviours may call back into the
 * animator, so a switch serial reveals a state change made meanwhile, and a callback depth blocks
 * rebinding while they run.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ActiveList.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace trilane {
namespace {

using ParamType = AnimatorControllerParameterType;

ActiveList<Animator>& ActiveAnimators() {
    static ActiveList<Animator> list;
    return list;
}

const char* TypeName(ParamType type) {
    switch (type) {
        case ParamType::Float:
            return "a float";
        case ParamType::Int:
            return "an int";
        case ParamType::Bool:
            return "a bool";
        case ParamType::Trigger:
            return "a trigger";
    }
    return "?";
}

// Rounds down instead of towards zero, so the result also stays in the 0 to 1 range for negative
// input: -0.25 gives 0.75.
double Fraction(double v) { return v - std::floor(v); }

// In a looping state, an exit time below 1 is met once per loop, in the frame that crosses it.
// With exit time 0.75, going from 1.7 to 1.8 passes because floor(1.05) exceeds floor(0.95), while
// 1.8 to 1.9 does not. In other cases it stays met once reached.
bool ExitTimeReached(float exitTime, bool loop, double previous, double now) {
    if (loop && exitTime < 1) return now >= exitTime && std::floor(now - exitTime) > std::floor(previous - exitTime);
    return now >= exitTime;
}

// Behaviours are game code; a failure in one must not stop the frame.
template <class Fn>
void GuardedBehaviour(const Animator& animator, const StateMachineBehaviour& b, const char* what, Fn&& fn) {
    Guarded(
        what, [&] { return std::string("state behaviour ") + b.typeName() + " on \"" + animator.name() + "\""; },
        std::forward<Fn>(fn));
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = Animator::StringToHash(name);
    // The zero check keeps the empty info of an unbound animator from matching a name.
    return shortNameHash != 0 && (h == shortNameHash || h == fullPathHash);
}

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    // Bytes are read as unsigned; a signed char would sign-extend values above 127 and change the
    // hash of non-ASCII names.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

Animator::Animator(const Animator& other) : Component(other), controller(other.controller), speed(other.speed) {}

// Leaves the list so that EvaluateAll cannot reach a destroyed animator.
Animator::~Animator() { ActiveAnimators().Remove(this); }

void Animator::Fields(FieldVisitor& v) {
    v("controller", controller);
    v("speed", speed);
}

void Animator::OnEnable() {
    // Registered once per process, since EvaluateAll already covers the whole list.
    static const bool hooked = [] {
        Engine::Get().AddHook(FrameStage::Animation, &Animator::EvaluateAll);
        return true;
    }();
    (void)hooked;
    ActiveAnimators().Add(this);
    Rebind();
}

void Animator::OnDisable() { ActiveAnimators().Remove(this); }

void Animator::Rebind() {
    if (m_CallbackDepth > 0) return;  // behaviours of the bound controller are running
    Bind();
    EnterIfNeeded();
}

void Animator::EvaluateAll() {
    const float dt = Time::deltaTime();
    ActiveAnimators().ForEach([dt](Animator& a) {
        if (a.isActiveAndEnabled()) a.Evaluate(dt);
    });
}

// ---------------------------------------------------------------- binding

bool Animator::EnsureBound() {
    // Picks up a controller assigned after enabling. During a callback the rebind waits, because
    // Bind would destroy the behaviour that is running. The result tells whether there is a
    // current state, which callers need before indexing by m_State.
    if (controller != m_Bound && m_CallbackDepth == 0) Bind();
    return m_Bound && m_State >= 0;
}

// Drops all state of the previous controller and builds it anew. The default state is selected but
// not entered here: m_NeedsEnter leaves that to EnterIfNeeded, so a parameter setter that triggers
// binding runs no behaviours.
void Animator::Bind() {
    m_Bound = controller;
    m_Values.clear();
    m_Behaviours.clear();
    m_StateBehaviours.clear();
    m_Warned.clear();
    m_State = -1;
    m_Time = m_NormalizedTime = 0;
    m_NeedsEnter = false;
    m_Pose = m_BlendFrom = Pose{};
    m_BlendDuration = m_BlendElapsed = 0;
    if (!m_Bound) return;
    m_Bound->Prepare();
    // Values are stored in the order of the controller's parameters, so an index from
    // FindParameter fits both lists. A trigger starts unset whatever its defaultBool says.
    for (const auto& p : m_Bound->parameters)
        m_Values.push_back(Value{p.defaultFloat, p.defaultInt, p.type == ParamType::Bool && p.defaultBool});
    const auto& slots = m_Bound->behaviours();
    m_StateBehaviours.resize(m_Bound->states.size());
    // Groups the clones by state so that each state needs just a start and a count. Two behaviours
    // on state 0 and one on state 1 give the ranges (0, 2) and (2, 1).
    for (size_t s = 0; s < m_StateBehaviours.size(); ++s) {
        m_StateBehaviours[s].first = m_Behaviours.size();
        for (const auto& slot : slots)
            if (slot.stateIndex == static_cast<int>(s) && slot.prototype)
                m_Behaviours.push_back(slot.prototype->Clone());
        m_StateBehaviours[s].count = m_Behaviours.size() - m_StateBehaviours[s].first;
    }
    m_State = m_Bound->defaultStateIndex();
    m_NeedsEnter = m_State >= 0;
    if (m_State >= 0) m_Pose = StatePose();
}

void Animator::EnterIfNeeded() {
    if (!m_NeedsEnter || m_State < 0) return;
    // Cleared before the callback, so that a Play call inside OnStateEnter sees this state as
    // entered and sends it OnStateExit.
    m_NeedsEnter = false;
    CallEnter(m_State);
}

// ---------------------------------------------------------------- parameters

void Animator::WarnOnce(int id, std::string_view name, const char* problem) const {
    // Keyed by id alone: after one report, a different problem with the same parameter stays
    // silent until the next Bind clears the list.
    for (int w : m_Warned)
        if (w == id) return;
    m_Warned.push_back(id);
    std::string what = name.empty() ? "with hash " + std::to_string(id) : "'" + std::string(name) + "'";
    Debug::LogWarning("Animator on \"" + this->name() + "\": parameter " + what + " " + problem);
}

// Checks in turn for a controller, a known id and the matching type. The returned pointer goes
// into m_Values, so it is valid only until the next Bind.
const Animator::Value* Animator::FindIn(int id, std::string_view name, ParamType type) const {
    if (!m_Bound) {
        WarnOnce(id, name, "cannot be used: the animator has no controller");
        return nullptr;
    }
    const int index = m_Bound->FindParameter(id);
    if (index < 0) {
        WarnOnce(id, name, "does not exist");
        return nullptr;
    }
    const ParamType actual = m_Bound->parameters[index].type;
    if (actual != type) {
        std::string problem = std::string("is ") + TypeName(actual) + ", not " + TypeName(type);
        WarnOnce(id, name.empty() ? std::string_view(m_Bound->parameters[index].name) : name, problem.c_str());
        return nullptr;
    }
    return &m_Values[index];
}

Animator::Value* Animator::Find(int id, std::string_view name, ParamType type) {
    // Binding first lets a value set right after assigning a controller land in the new one. The
    // const overload, used by the getters, cannot bind and reads whatever is bound already.
    EnsureBound();
    return const_cast<Value*>(FindIn(id, name, type));
}

const Animator::Value* Animator::Find(int id, std::string_view name, ParamType type) const {
    return FindIn(id, name, type);
}

void Animator::SetBool(int id, bool value) {
    if (Value* v = Find(id, {}, ParamType::Bool)) v->b = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(StringToHash(name), name, ParamType::Bool)) v->b = value;
}
bool Animator::GetBool(int id) const {
    const Value* v = Find(id, {}, ParamType::Bool);
    return v && v->b;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(StringToHash(name), name, ParamType::Bool);
    return v && v->b;
}
void Animator::SetFloat(int id, float value) {
    if (Value* v = Find(id, {}, ParamType::Float)) v->f = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(StringToHash(name), name, ParamType::Float)) v->f = value;
}
float Animator::GetFloat(int id) const {
    const Value* v = Find(id, {}, ParamType::Float);
    return v ? v->f : 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(StringToHash(name), name, ParamType::Float);
    return v ? v->f : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    if (Value* v = Find(id, {}, ParamType::Int)) v->i = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Find(StringToHash(name), name, ParamType::Int)) v->i = value;
}
int Animator::GetInteger(int id) const {
    const Value* v = Find(id, {}, ParamType::Int);
    return v ? v->i : 0;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = Find(StringToHash(name), name, ParamType::Int);
    return v ? v->i : 0;
}
void Animator::SetTrigger(int id) {
    // Triggers share the b member with bools; the parameter type decides which setters accept
    // them.
    if (Value* v = Find(id, {}, ParamType::Trigger)) v->b = true;
}
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Find(StringToHash(name), name, ParamType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(int id) {
    if (Value* v = Find(id, {}, ParamType::Trigger)) v->b = false;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(StringToHash(name), name, ParamType::Trigger)) v->b = false;
}
bool Animator::GetTrigger(int id) const {
    const Value* v = Find(id, {}, ParamType::Trigger);
    return v && v->b;
}
bool Animator::HasParameter(int id) const { return m_Bound && m_Bound->FindParameter(id) >= 0; }

// ---------------------------------------------------------------- states

void Animator::Play(int stateNameHash, float normalizedTime) { PlayState(stateNameHash, {}, normalizedTime); }
void Animator::Play(std::string_view stateName, float normalizedTime) {
    PlayState(StringToHash(stateName), stateName, normalizedTime);
}

void Animator::PlayState(int hash, std::string_view name, float normalizedTime) {
    auto what = [&] { return name.empty() ? "with hash " + std::to_string(hash) : "\"" + std::string(name) + "\""; };
    if (!EnsureBound()) {
        Debug::LogWarning("Animator on \"" + this->name() + "\" cannot play state " + what() +
                          ": it has no controller");
        return;
    }
    const int state = m_Bound->FindState(hash);
    if (state < 0) {
        Debug::LogWarning("Animator on \"" + this->name() + "\": state " + what() + " could not be found");
        return;
    }
    // A blend time of zero makes the pose jump to the new state at once.
    SwitchTo(state, normalizedTime, 0);
}

bool Animator::HasState(int hash) const { return m_Bound && m_Bound->FindState(hash) >= 0; }

int Animator::currentState() const { return m_Bound && m_State >= 0 ? m_Bound->stateHash(m_State) : 0; }

float Animator::EffectiveSpeed() const {
    const AnimatorState& s = m_Bound->states[m_State];
    const int p = m_Bound->stateSpeedParameter(m_State);
    // The three factors multiply: animator speed 1, state speed 1.5 and a parameter value of 2
    // play at 3 times normal speed.
    return speed * s.speed * (p >= 0 ? m_Values[p].f : 1.0f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    if (!m_Bound || m_State < 0) return info;
    const AnimatorState& s = m_Bound->states[m_State];
    const int p = m_Bound->stateSpeedParameter(m_State);
    info.shortNameHash = m_Bound->stateHash(m_State);
    info.fullPathHash = m_Bound->stateFullPathHash(m_State);
    info.normalizedTime = static_cast<float>(m_NormalizedTime);
    info.clipLength = s.length;
    info.speed = s.speed;
    info.speedMultiplier = p >= 0 ? m_Values[p].f : 1.0f;
    // The duration accounts for the state's speed and its parameter but not for the animator's own
    // speed. A 2 second state with speed 2 and multiplier 2 reports 0.5 seconds. A zero rate
    // reports the unscaled length to avoid dividing by zero.
    const float rate = std::fabs(info.speed * info.speedMultiplier);
    info.length = rate > 0 ? s.length / rate : s.length;
    info.loop = s.loop;
    return info;
}

// ---------------------------------------------------------------- evaluation

void Animator::Evaluate(float deltaTime) {
    if (!EnsureBound()) return;
    EnterIfNeeded();
    // Taken after EnterIfNeeded, so a switch made by that enter callback does not count as one
    // made during this step.
    const unsigned serial = m_SwitchSerial;
    const double previous = m_NormalizedTime;
    // Negative speed plays backwards, but time stops at the start of the state.
    m_Time = std::max(0.0, m_Time + static_cast<double>(deltaTime) * EffectiveSpeed());
    m_NormalizedTime = m_Time / m_Bound->states[m_State].length;
    CallUpdate();
    // If an update behaviour has switched states, previous belongs to the state just left and
    // would spoil the exit time test, so no transition is looked for. After any switch in this
    // step the new blend also starts at zero elapsed time.
    if (serial == m_SwitchSerial)
        if (const auto* t = FindTransition(previous)) Fire(*t);
    UpdatePose(serial == m_SwitchSerial ? deltaTime : 0.0f);
}

const AnimatorController::ResolvedTransition* Animator::FindTransition(double previous) const {
    const auto& list = m_Bound->resolvedTransitions();
    const bool loop = m_Bound->states[m_State].loop;
    // The first pass takes transitions with from -1, which apply whatever the current state is, so
    // they win over the state's own. Within a pass, list order decides.
    for (int pass = 0; pass < 2; ++pass) {
        const int from = pass == 0 ? -1 : m_State;
        for (const auto& t : list) {
            if (t.from != from || (t.to == m_State && !t.canTransitionToSelf)) continue;
            if (t.hasExitTime && !ExitTimeReached(t.exitTime, loop, previous, m_NormalizedTime)) continue;
            if (ConditionsHold(t)) return &t;
        }
    }
    return nullptr;
}

// All conditions must hold. A transition without conditions passes, so its exit time alone can
// fire it; a condition with an unresolved parameter blocks its transition.
bool Animator::ConditionsHold(const AnimatorController::ResolvedTransition& t) const {
    const auto& conditions = m_Bound->resolvedConditions();
    for (size_t i = t.firstCondition; i < t.firstCondition + t.conditionCount; ++i) {
        const auto& c = conditions[i];
        if (c.parameter < 0) return false;
        const Value& v = m_Values[c.parameter];
        const bool isInt = m_Bound->parameters[c.parameter].type == ParamType::Int;
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Ints are compared with the rounded threshold, so 2.6 equals 3. Greater and Less
                // use the threshold unrounded: an int of 3 is greater than 2.6.
                holds = isInt ? v.i == static_cast<int>(std::lround(c.threshold)) : v.f == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = isInt ? v.i != static_cast<int>(std::lround(c.threshold)) : v.f != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Fire(const AnimatorController::ResolvedTransition& t) {
    const auto& conditions = m_Bound->resolvedConditions();
    // Triggers are consumed before the switch, so its callbacks see them cleared, and one that a
    // callback sets again survives for a later transition.
    for (size_t i = t.firstCondition; i < t.firstCondition + t.conditionCount; ++i) {
        const int p = conditions[i].parameter;
        if (p >= 0 && m_Bound->parameters[p].type == ParamType::Trigger) m_Values[p].b = false;
    }
    SwitchTo(t.to, t.offset, t.duration);
}

void Animator::SwitchTo(int state, float normalizedTime, float blendSeconds) {
    // The old state's info must be captured before the fields below are overwritten; it is what
    // the exit behaviours receive, while queries on the animator already report the new state.
    const int old = m_State;
    const bool oldEntered = !m_NeedsEnter;
    const AnimatorStateInfo oldInfo = GetCurrentAnimatorStateInfo();
    const unsigned serial = ++m_SwitchSerial;
    // Starting from the displayed pose, not the old state's full pose, keeps a switch in the
    // middle of a blend from jumping.
    m_BlendFrom = m_Pose;
    m_BlendDuration = blendSeconds;
    m_BlendElapsed = 0;
    m_State = state;
    m_NormalizedTime = normalizedTime;
    m_Time = static_cast<double>(normalizedTime) * m_Bound->states[state].length;
    m_NeedsEnter = false;
    // Brings the pose up to date before the callbacks run, so they do not read one that belongs to
    // the old state's timing.
    UpdatePose(0);
    if (old >= 0 && oldEntered) CallExit(old, oldInfo);
    // An exit behaviour may itself have moved the animator on; then this enter is stale.
    if (serial == m_SwitchSerial) CallEnter(state);
}

void Animator::CallEnter(int state) {
    const BehaviourRange range = m_StateBehaviours[state];
    // A raised depth makes Rebind and EnsureBound leave the bindings alone, which keeps
    // m_Behaviours and the reference b valid through the call.
    ++m_CallbackDepth;
    for (size_t i = range.first; i < range.first + range.count; ++i) {
        // Read again for each behaviour, since an earlier one may have switched states. The
        // remaining behaviours are still called in that case, unlike in CallUpdate.
        const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
        StateMachineBehaviour& b = *m_Behaviours[i];
        GuardedBehaviour(*this, b, "OnStateEnter", [&] { b.OnStateEnter(*this, info); });
    }
    --m_CallbackDepth;
}

void Animator::CallExit(int state, const AnimatorStateInfo& info) {
    const BehaviourRange range = m_StateBehaviours[state];
    ++m_CallbackDepth;
    for (size_t i = range.first; i < range.first + range.count; ++i) {
        StateMachineBehaviour& b = *m_Behaviours[i];
        GuardedBehaviour(*this, b, "OnStateExit", [&] { b.OnStateExit(*this, info); });
    }
    --m_CallbackDepth;
}

void Animator::CallUpdate() {
    const BehaviourRange range = m_StateBehaviours[m_State];
    if (range.count == 0) return;
    const int state = m_State;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    ++m_CallbackDepth;
    // Stops as soon as a behaviour moves the animator to a different state. Replaying the same
    // state leaves m_State equal, so the rest still run, with the info taken before the loop.
    for (size_t i = range.first; i < range.first + range.count && m_State == state; ++i) {
        StateMachineBehaviour& b = *m_Behaviours[i];
        GuardedBehaviour(*this, b, "OnStateUpdate", [&] { b.OnStateUpdate(*this, info); });
    }
    --m_CallbackDepth;
}

// ---------------------------------------------------------------- pose

Pose Animator::StatePose() const {
    const AnimatorState& s = m_Bound->states[m_State];
    const PoseShape& shape = s.pose;
    // Looping states repeat the pose each cycle; others hold their end pose once past 1.
    const double t = s.loop ? Fraction(m_NormalizedTime) : std::clamp(m_NormalizedTime, 0.0, 1.0);
    Pose p;
    // With 2 cycles, t = 0.3 lies 0.6 of the way through a swing. The absolute sine below lifts
    // the body twice per swing, and the arc term rises from zero to its peak at t = 0.5 and back.
    p.swingPhase = static_cast<float>(2.0 * Mathf::PI * Fraction(shape.cycles * t));
    p.swingAmplitude = shape.swing;
    p.lean = shape.lean;
    p.squash = shape.squash;
    p.bodyOffsetY = shape.offsetY + shape.bob * std::fabs(std::sin(p.swingPhase)) +
                    shape.arc * static_cast<float>(std::sin(Mathf::PI * t));
    return p;
}

void Animator::UpdatePose(float deltaTime) {
    m_BlendElapsed += deltaTime;
    // The target is recomputed on each call, so a blend heads for the new state's moving pose.
    // With a duration of 0.2 and 0.05 elapsed, w is 0.25. A zero duration takes the early return,
    // which also avoids dividing by it.
    const Pose target = StatePose();
    if (m_BlendDuration <= 0 || m_BlendElapsed >= m_BlendDuration) {
        m_Pose = target;
        return;
    }
    const float w = m_BlendElapsed / m_BlendDuration;
    m_Pose.bodyOffsetY = Mathf::Lerp(m_BlendFrom.bodyOffsetY, target.bodyOffsetY, w);
    m_Pose.lean = Mathf::Lerp(m_BlendFrom.lean, target.lean, w);
    m_Pose.swingAmplitude = Mathf::Lerp(m_BlendFrom.swingAmplitude, target.swingAmplitude, w);
    m_Pose.squash = Mathf::Lerp(m_BlendFrom.squash, target.squash, w);
    // Phases do not blend meaningfully; the limbs follow the new state's cycle at once.
    m_Pose.swingPhase = target.swingPhase;
}

}  // namespace trilane
