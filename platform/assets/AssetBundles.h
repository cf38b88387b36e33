#pragma once
// The game's one asset-bundle loader, reached from anywhere (the databases, the shop):
//
//     co_await AssetBundles::Initialize();                  // reads the manifest
//     for (const auto& name : AssetBundles::manifest()->GetAllAssetBundles()) ...
//     auto request = AssetBundles::LoadAssetAsync<GameObject>("characters/whitecat", "character");
//     co_await request;
//     if (GameObject* tmpl = request->gameObject()) ...
//
// See AssetBundleLoader.h for the threading and frame rules. Main thread only.
#include <memory>
#include <string>

#include "platform/assets/AssetBundleLoader.h"

namespace trilane {

class AssetBundles {
public:
    // Base location defaults to <streaming assets>/AssetBundles/<platform>/.
    static std::shared_ptr<AsyncOperation> Initialize(
        std::string baseLocation = AssetBundleLoader::DefaultBaseLocation());
    static const AssetBundleManifest* manifest();
    static std::shared_ptr<AssetBundleCreateRequest> LoadAssetBundleAsync(const std::string& bundleName);
    static std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& bundleName,
                                                              const std::string& assetName, const AssetType& type);
    template <class T>
    static std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& bundleName,
                                                              const std::string& assetName) {
        return LoadAssetAsync(bundleName, assetName, AssetType::Of<T>());
    }
    static std::shared_ptr<AssetBundle> GetLoadedAssetBundle(const std::string& bundleName);

    // The loader itself, created on first use.
    static AssetBundleLoader& loader();
    // Drops the loader with every bundle and pending request (tests, shutdown).
    static void Reset();
};

}  // namespace trilane
