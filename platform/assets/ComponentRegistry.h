#pragma once
// Component type name -> factory, so that packages can name the components of their templates.
//
// Each module registers its components once at start-up from a plain function, e.g.
//     void RegisterPhysicsComponents() { ComponentRegistry::Register<BoxCollider>(); ... }
// (explicit calls rather than static registrars, which the linker drops from static libraries).
// Transform is built in: every object has one, and a package entry of that type addresses it.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace trilane {

class ComponentRegistry {
public:
    using Factory = Component* (*)(GameObject& owner);

    // Registers T under T::k_TypeName; registering a name again replaces the factory.
    template <class T>
    static void Register() {
        Register(T::k_TypeName, [](GameObject& owner) -> Component* { return owner.AddComponent<T>(); });
    }
    static void Register(std::string_view typeName, Factory factory);
    static void Unregister(std::string_view typeName);
    static bool IsRegistered(std::string_view typeName);

    // Adds a fresh component of that type to owner (the existing Transform for "Transform");
    // null when the type is unknown.
    static Component* Add(GameObject& owner, std::string_view typeName);
    // Sorted, Transform included.
    static std::vector<std::string> RegisteredNames();
};

}  // namespace trilane
