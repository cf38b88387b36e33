#pragma once
// A loaded package: its object templates and assets by entry name.
//
// Entries are built on first use, on the main thread, and kept: templates as dormant trees
// owned by the bundle (Instantiate copies them), assets as shared pointers (they outlive the
// bundle while someone holds them). References between entries resolve within the package (see
// PackageResolver.h for the reference texts). Content problems are logged as
// "<package>: <path inside the package>: <message>" and skipped; the rest loads.
// Main thread only.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/assets/AssetBundleRequest.h"
#include "platform/assets/AssetType.h"
#include "platform/assets/JsonFieldReader.h"
#include "platform/assets/PackageFile.h"

namespace trilane {

class AssetBundleLoader;

class AssetBundle {
public:
    // entries as decoded by PackageFile. loader (may be null) serves LoadAssetAsync.
    AssetBundle(std::string name, std::vector<PackageFile::Entry> entries, AssetBundleLoader* loader = nullptr);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& name() const { return m_Name; }
    // Entry names, sorted.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& entry) const;

    struct Loaded {
        std::shared_ptr<Asset> asset;
        GameObject* object = nullptr;  // owned by the bundle
    };
    // The entry, built if needed; empty (and logged) when missing or not of that type.
    Loaded Load(const std::string& entry, const AssetType& type = AssetType::Any());

    // LoadAsset<GameObject>(name) gives the template (GameObject*), LoadAsset<T> a shared_ptr<T>.
    template <class T>
    auto LoadAsset(const std::string& entry) {
        Loaded l = Load(entry, AssetType::Of<T>());
        if constexpr (std::is_same_v<T, GameObject>)
            return l.object;
        else
            return std::static_pointer_cast<T>(l.asset);
    }
    // Completes on a later frame; needs the bundle to come from an AssetBundleLoader.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& entry, const AssetType& type);
    template <class T>
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& entry) {
        return LoadAssetAsync(entry, AssetType::Of<T>());
    }

    // Destroys the templates (references to them read null) and forgets every entry; the
    // bundle is empty afterwards.
    void Unload();
    // Content problems reported so far (tools and tests).
    int errorCount() const { return m_ErrorCount; }

private:
    friend class AssetBundleLoader;  // forgets itself when it goes
    enum class State { NotBuilt, Building, Built, Failed };
    struct Slot {
        PackageFile::Entry entry;
        State state = State::NotBuilt;
        std::unique_ptr<GameObject> object;
        std::shared_ptr<Asset> asset;
    };
    class Context;

    const Slot* Find(const std::string& entry) const;
    Slot* Find(const std::string& entry);
    void Build(Slot& slot);
    void BuildObject(Slot& slot);
    void BuildAsset(Slot& slot);
    GameObject* ObjectFor(const std::string& entry, std::string& error);
    std::shared_ptr<Asset> AssetFor(const std::string& entry, std::string& error);

    std::string m_Name;
    std::vector<Slot> m_Slots;  // sorted by name; never resized after construction
    AssetBundleLoader* m_Loader;
    JsonFieldReader::ErrorSink m_Errors;
    int m_ErrorCount = 0;
};

}  // namespace trilane
