#pragma once
// Game code attached to an animator state: called when the Animator enters, stays in or leaves
// that state. A controller holds configured prototypes; every Animator that binds the controller
// gets its own clones, so a behaviour may keep per-character data.
//
// Content names behaviours ("RestartRunning", "RandomAnimation"); the game registers a factory for
// each name at start-up, and the loader asks Create(name) for a fresh instance to configure through
// Fields. Callbacks run on the main thread inside the Animation stage (or inside Animator::Play).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"

namespace trilane {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    // Registered name; what the content packages call it.
    virtual const char* typeName() const = 0;
    virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;
    // Settings made on the state (for instance a parameter name and a count).
    virtual void Fields(FieldVisitor&) {}

    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    // Every evaluated frame while the state is current, before transitions are checked.
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}

    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    // A second registration under the same name replaces the first.
    static void Register(const std::string& name, Factory factory);
    // A new instance of the named behaviour, or null (with a logged error) when none is registered.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
    static bool IsRegistered(std::string_view name);
};

// Declares the registered name and the copy. Put it first in the class.
#define TRILANE_BEHAVIOUR(Type)                                                                                        \
public:                                                                                                                \
    static constexpr const char* k_TypeName = #Type;                                                                   \
    const char* typeName() const override { return #Type; }                                                            \
    std::unique_ptr<::trilane::StateMachineBehaviour> Clone() const override { return std::make_unique<Type>(*this); } \
                                                                                                                       \
private:

}  // namespace trilane
