/*
 * Keeps one table from asset type name to registered entry, created on first use and shared by
 * every function here.
 */
#include "platform/assets/AssetRegistry.h"

#include <map>

#include "platform/core/GameObject.h"

namespace trilane {
namespace {

std::map<std::string, AssetRegistry::Entry, std::less<>>& Entries() {
    static std::map<std::string, AssetRegistry::Entry, std::less<>> entries;
    return entries;
}

}  // namespace

void AssetRegistry::Add(Entry entry) {
    // Copied first, because moving entry below takes its typeName along.
    std::string name = entry.typeName;
    Entries()[std::move(name)] = std::move(entry);
}

void AssetRegistry::Unregister(std::string_view typeName) {
    auto it = Entries().find(typeName);
    if (it != Entries().end()) Entries().erase(it);
}

// The pointer aims into the map node, so it survives other registrations and ends with Unregister
// of that name.
const AssetRegistry::Entry* AssetRegistry::Find(std::string_view typeName) {
    auto it = Entries().find(typeName);
    return it == Entries().end() ? nullptr : &it->second;
}

std::string AssetRegistry::NameOf(const std::type_info& type) {
    if (type == typeid(GameObject)) return "GameObject";
    for (const auto& [name, entry] : Entries())
        if (entry.type && *entry.type == type) return name;
    return type.name();
}

}  // namespace trilane
