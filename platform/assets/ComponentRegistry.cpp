/*
 * Maps component type names to factory functions in one table that is built on first use, with
 * Transform already in it.
 */
#include "platform/assets/ComponentRegistry.h"

#include <map>

namespace trilane {
namespace {

std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    // The Transform factory creates nothing: it hands back the transform the owner already has.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories{
        {Transform::k_TypeName, [](GameObject& owner) -> Component* { return owner.transform(); }}};
    return factories;
}

}  // namespace

void ComponentRegistry::Register(std::string_view typeName, Factory factory) {
    if (typeName == Transform::k_TypeName) return;  // always the object's own
    Factories()[std::string(typeName)] = factory;
}

void ComponentRegistry::Unregister(std::string_view typeName) {
    // Without this guard the built-in entry could be erased, and Add would give null for
    // Transform.
    if (typeName == Transform::k_TypeName) return;
    auto it = Factories().find(typeName);
    if (it != Factories().end()) Factories().erase(it);
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) { return Factories().contains(typeName); }

Component* ComponentRegistry::Add(GameObject& owner, std::string_view typeName) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second(owner);
}

std::vector<std::string> ComponentRegistry::RegisteredNames() {
    std::vector<std::string> names;
    // The map iterates in key order, which is what sorts the result.
    for (const auto& [name, factory] : Factories()) names.push_back(name);
    return names;
}

}  // namespace trilane
