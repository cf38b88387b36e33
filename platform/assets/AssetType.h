#pragma once
// What a caller asks a package for: an object template (GameObject) or an asset of some class.
#include <type_traits>
#include <typeinfo>

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"

namespace trilane {

struct AssetType {
    bool object = false;                          // wants an object template
    const std::type_info* type = &typeid(Asset);  // for assets; for messages
    bool (*accepts)(const Asset&) = [](const Asset&) { return true; };

    // Anything: a template or an asset of any class.
    static AssetType Any() {
        AssetType t;
        t.type = nullptr;
        return t;
    }
    template <class T>
    static AssetType Of() {
        AssetType t;
        if constexpr (std::is_same_v<T, GameObject>) {
            t.object = true;
            t.type = &typeid(GameObject);
        } else {
            static_assert(std::is_base_of_v<Asset, T>, "packages hold GameObject templates and Assets");
            t.type = &typeid(T);
            t.accepts = [](const Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; };
        }
        return t;
    }
};

}  // namespace trilane
