/*
 * Keeps one map from behaviour names to factories, filled by Register and searched by Create and
 * IsRegistered.
 */
#include "platform/anim/StateMachineBehaviour.h"

#include <map>

#include "platform/core/Debug.h"

namespace trilane {
namespace {

// Built on first call, so Register also works during static initialisation. The transparent
// std::less<> allows lookup by string_view.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories() {
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

void StateMachineBehaviour::Register(const std::string& name, Factory factory) {
    Factories()[name] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view name) {
    auto& factories = Factories();
    auto it = factories.find(name);
    // An empty factory is treated as missing, since calling it would throw.
    if (it == factories.end() || !it->second) {
        Debug::LogError("No state behaviour is registered under the name \"" + std::string(name) + "\"");
        return nullptr;
    }
    return it->second();
}

bool StateMachineBehaviour::IsRegistered(std::string_view name) { return Factories().contains(name); }

}  // namespace trilane
