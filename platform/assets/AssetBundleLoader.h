#pragma once
// Loads packages and their assets asynchronously.
//
// Files are read, checked (size, checksum) and parsed on a worker thread; objects are built on
// the main thread in a frame hook (the Input stage, so results are there before Start and
// Update). A request completes on a frame after the one in which it was made, never in the same
// one. Headless runs wait for the worker at that point, so loads finish on the same frame on
// every machine and runs stay reproducible; windowed runs keep polling until the file is in.
// A missing or damaged package is logged with its name and the reason; its requests complete
// with null and the next package loads. Loaded bundles stay until UnloadAll or destruction.
// Main thread only. Polling with nothing pending does not allocate.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleCreateRequest.h"
#include "platform/assets/AssetBundleManifest.h"
#include "platform/assets/AssetBundleRequest.h"
#include "platform/assets/PackageReadWorker.h"

namespace trilane {

class AssetBundleLoader {
public:
    AssetBundleLoader();
    // Pending requests complete with nothing; bundles are unloaded unless someone holds them.
    ~AssetBundleLoader();
    AssetBundleLoader(const AssetBundleLoader&) = delete;
    AssetBundleLoader& operator=(const AssetBundleLoader&) = delete;

    // <streaming assets>/AssetBundles/<platform>/
    static std::string DefaultBaseLocation();

    // Sets the folder holding manifest.json and the packages, and reads the manifest; the
    // operation completes on a later frame (with no manifest, logged, when it cannot be read).
    // Calling it again re-reads the manifest; the bundles already loaded stay.
    std::shared_ptr<AsyncOperation> Initialize(std::string baseLocation = DefaultBaseLocation());
    const std::string& baseLocation() const { return m_Base; }
    // Null until Initialize has completed.
    const AssetBundleManifest* manifest() const { return m_Manifest.get(); }

    // Loads a package once; asking again gives the same bundle (or the same failure).
    std::shared_ptr<AssetBundleCreateRequest> LoadAssetBundleAsync(const std::string& bundleName);
    // Loads the package if needed, then the named entry of that type.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& bundleName, const std::string& assetName,
                                                       const AssetType& type);
    template <class T>
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& bundleName, const std::string& assetName) {
        return LoadAssetAsync(bundleName, assetName, AssetType::Of<T>());
    }
    // Null unless loaded.
    std::shared_ptr<AssetBundle> GetLoadedAssetBundle(const std::string& bundleName) const;

    // Unloads every bundle (their templates are destroyed) and drops pending requests' results.
    void UnloadAll();
    // Whether the frame hook blocks on the worker; unset, it does so in headless runs.
    void SetWaitForWorker(bool wait) { m_WaitForWorker = wait; }
    bool busy() const;

    // The frame hook; public for tests that drive the loader without the engine loop.
    void Poll();

private:
    struct Pending {
        std::shared_ptr<PackageReadWorker::Job> job;
        uint64_t frame;  // m_FramesEnded when asked
    };
    struct PendingBundle : Pending {
        std::string name;
        std::shared_ptr<AssetBundleCreateRequest> request;  // null for the entry that only reads
        bool done = false;
    };
    struct PendingAsset {
        std::string bundle, asset;
        AssetType type;
        uint64_t frame;
        std::shared_ptr<AssetBundleRequest> request;
    };

    bool Ripe(uint64_t frame) const { return frame < m_FramesEnded; }
    bool Ready(const Pending& p);
    void PollManifest();
    void PollBundles();
    void PollAssets();
    void StartRead(const std::string& bundleName);
    // True once the package is loaded or has failed, turning a finished read into a bundle.
    bool Settle(const std::string& bundleName);
    void Fail(const std::string& bundleName, const std::string& reason);

    std::string m_Base;
    std::unique_ptr<AssetBundleManifest> m_Manifest;
    Pending m_ManifestRead{};
    std::shared_ptr<AsyncOperation> m_ManifestRequest;
    std::map<std::string, std::shared_ptr<AssetBundle>> m_Bundles;
    std::map<std::string, std::string> m_Failed;  // name -> reason
    std::vector<PendingBundle> m_PendingBundles;
    std::vector<PendingAsset> m_PendingAssets;
    PackageReadWorker m_Worker;
    uint64_t m_FramesEnded = 0;
    std::optional<bool> m_WaitForWorker;
    int m_PollHook = 0;
    int m_FrameEndHook = 0;
};

}  // namespace trilane
