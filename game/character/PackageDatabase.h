#pragma once
// A process-wide registry of named things loaded once from content packages, one entry a
// package: absent (entries() null) until loading starts, loading (present, loaded() false,
// holding what has been read so far), loaded. Reset() is the only way back, for a fresh engine.
// Main thread only.
//
// Kind says what a database holds and how a package yields it:
//     using Entry = ...;           // what the registry keeps for a name (Ref<T> or shared_ptr<T>)
//     using Loaded = ...;          // the asset type requested from each package
//     static constexpr const char* k_Database, k_Asset, k_One, k_Many;  // for requests and logs
//     static Entry Take(const AssetBundleRequest& done, const std::string& package);  // null skips
//     static const std::string& NameOf(const Entry& entry);
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/character/Helpers.h"
#include "platform/assets/AssetBundleRequest.h"
#include "platform/assets/AssetBundles.h"
#include "platform/core/Debug.h"
#include "platform/core/Routine.h"

namespace trilane {

template <class Kind>
class PackageDatabase {
public:
    using Entry = typename Kind::Entry;
    using Map = std::map<std::string, Entry>;

    // Loaded entries by name; null until loading starts.
    static const Map* entries() { return registry().entries.get(); }
    // True once every package has been read.
    static bool loaded() { return registry().loaded; }
    // The entry named name, or null (unknown name, or loading has not started).
    static Entry Find(const std::string& name) {
        const Map* all = entries();
        if (!all) return Entry();
        auto it = all->find(name);
        return it == all->end() ? Entry() : it->second;
    }
    // False once every package has been read and none holds name; true while it may still come.
    static bool MayHave(const std::string& name) { return !loaded() || static_cast<bool>(Find(name)); }
    // Loads Kind::k_Asset of each package in order, waiting for each; a package that yields
    // nothing is skipped, a second entry of a name is logged and the first one kept. A second
    // call (even with other packages) finishes at once. Start it on a routine owner
    // (CoroutineHandler::StartStaticCoroutine); it resumes on later frames.
    static Routine LoadDatabase(std::vector<std::string> packages) {
        Registry& r = registry();
        if (r.entries) co_return;
        r.entries = std::make_unique<Map>();
        for (const std::string& package : packages) {
            auto request = AssetBundles::LoadAssetAsync<typename Kind::Loaded>(package, Kind::k_Asset);
            co_await request;
            if (!r.entries) co_return;  // Reset() during the wait
            Entry entry = Kind::Take(*request, package);
            if (!entry) continue;
            if (!r.entries->emplace(Kind::NameOf(entry), entry).second)
                Debug::LogError(std::string(Kind::k_Database) + ": " + package + " holds the " + Kind::k_One + " \"" +
                                Kind::NameOf(entry) + "\" again; the first one is kept");
        }
        r.loaded = true;
        const size_t count = r.entries->size();
        Debug::Log("Loaded " + std::to_string(count) + " " + (count == 1 ? Kind::k_One : Kind::k_Many) + " from " +
                   Helpers::JoinNames(packages));
    }
    // Forgets the registry so that a fresh engine can load again (tests).
    static void Reset() {
        registry().entries.reset();
        registry().loaded = false;
    }

private:
    struct Registry {
        std::unique_ptr<Map> entries;
        bool loaded = false;
    };
    static Registry& registry() {
        static Registry r;
        return r;
    }
};

}  // namespace trilane
