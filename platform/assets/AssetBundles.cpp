/*
 * Forwards static calls to one shared loader, which loader() makes on first use and keeps in a
 * function-local static. Even a plain query such as manifest() therefore creates the loader and
 * its frame hooks.
 */
#include "platform/assets/AssetBundles.h"

#include "platform/core/Engine.h"

namespace trilane {
namespace {

struct Holder {
    // The engine is made first so that it outlives the loader, which removes its hooks from it.
    Holder() { Engine::Get(); }
    std::unique_ptr<AssetBundleLoader> loader;
};

Holder& GetHolder() {
    static Holder holder;
    return holder;
}

}  // namespace

AssetBundleLoader& AssetBundles::loader() {
    Holder& h = GetHolder();
    if (!h.loader) h.loader = std::make_unique<AssetBundleLoader>();
    return *h.loader;
}

// Goes to the holder directly, so that resetting does not create a loader. References obtained
// from loader() dangle afterwards; the next call makes a new one with nothing loaded.
void AssetBundles::Reset() { GetHolder().loader.reset(); }

std::shared_ptr<AsyncOperation> AssetBundles::Initialize(std::string baseLocation) {
    return loader().Initialize(std::move(baseLocation));
}

// The pointer is borrowed: a successful re-read of the manifest or a change of folder ends its
// life.
const AssetBundleManifest* AssetBundles::manifest() { return loader().manifest(); }

std::shared_ptr<AssetBundleCreateRequest> AssetBundles::LoadAssetBundleAsync(const std::string& bundleName) {
    return loader().LoadAssetBundleAsync(bundleName);
}

std::shared_ptr<AssetBundleRequest> AssetBundles::LoadAssetAsync(const std::string& bundleName,
                                                                 const std::string& assetName, const AssetType& type) {
    return loader().LoadAssetAsync(bundleName, assetName, type);
}

std::shared_ptr<AssetBundle> AssetBundles::GetLoadedAssetBundle(const std::string& bundleName) {
    return loader().GetLoadedAssetBundle(bundleName);
}

}  // namespace trilane
