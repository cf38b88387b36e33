/*
 * Runs package loads as a queue that a frame hook drains. Asking for a bundle or an asset calls
 * StartRead, which queues at most one file read on the worker, and adds a pending record stamped
 * with the number of ended frames. A later Poll takes the records that are old enough, and Settle
 * turns a finished read into a bundle or a noted failure, after which the requests complete.
 * m_Bundles and m_Failed hold the outcomes, so a name found in either is not read again until
 * UnloadAll.
 */
#include "platform/assets/AssetBundleLoader.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/FileSystem.h"

namespace trilane {

AssetBundleLoader::AssetBundleLoader() : m_Base(DefaultBaseLocation()) {
    m_PollHook = Engine::Get().AddHook(FrameStage::Input, [this] { Poll(); });
    // Counting ended frames (rather than reading Time::frameCount) keeps a request made during an
    // early hook of a frame from completing in that same frame.
    m_FrameEndHook = Engine::Get().AddHook(FrameStage::Render, [this] { ++m_FramesEnded; });
}

AssetBundleLoader::~AssetBundleLoader() {
    // Routines waiting on these resume with nothing rather than wait forever.
    if (m_ManifestRequest) m_ManifestRequest->Complete();
    for (PendingBundle& p : m_PendingBundles)
        if (p.request) p.request->Finish(nullptr);
    for (PendingAsset& p : m_PendingAssets) p.request->Finish(nullptr, nullptr);
    // Someone may still hold a bundle; with the pointer cleared, its LoadAssetAsync answers with
    // an empty request instead of calling a loader that is gone.
    for (auto& [name, bundle] : m_Bundles) bundle->m_Loader = nullptr;
    Engine::Get().RemoveHook(m_PollHook);
    Engine::Get().RemoveHook(m_FrameEndHook);
}

std::string AssetBundleLoader::DefaultBaseLocation() {
    return FileSystem::Join(FileSystem::Join(Application::streamingAssetsPath(), "AssetBundles"),
                            Application::platformName()) +
           "/";
}

std::shared_ptr<AsyncOperation> AssetBundleLoader::Initialize(std::string baseLocation) {
    // "packs" becomes "packs/", so both spellings compare equal to m_Base and file names can
    // simply be appended.
    if (!baseLocation.empty() && baseLocation.back() != '/') baseLocation += '/';
    // Asking again while the manifest is being read joins that read.
    if (m_ManifestRequest && baseLocation == m_Base) return m_ManifestRequest;
    // The old manifest keeps serving until the new one is in, unless the folder changes.
    if (baseLocation != m_Base) m_Manifest.reset();
    m_Base = std::move(baseLocation);
    if (m_ManifestRequest) m_ManifestRequest->Complete();  // superseded by the new folder
    m_ManifestRequest = std::make_shared<AsyncOperation>();
    // Replacing the record drops the earlier job, so a late result from the old folder is not
    // looked at.
    m_ManifestRead = {m_Worker.Queue(PackageReadWorker::Kind::Json, m_Base + AssetBundleManifest::k_FileName),
                      m_FramesEnded};
    return m_ManifestRequest;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundleLoader::LoadAssetBundleAsync(const std::string& bundleName) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    StartRead(bundleName);
    PendingBundle p;
    // With 7 frames ended, Ripe tests 7 < 7 until the Render hook runs, and fails; after it the
    // test is 7 < 8 and the request may complete. This holds even for a bundle that is already
    // loaded.
    p.frame = m_FramesEnded;
    p.name = bundleName;
    p.request = request;
    m_PendingBundles.push_back(std::move(p));
    return request;
}

std::shared_ptr<AssetBundleRequest> AssetBundleLoader::LoadAssetAsync(const std::string& bundleName,
                                                                      const std::string& assetName,
                                                                      const AssetType& type) {
    auto request = std::make_shared<AssetBundleRequest>();
    StartRead(bundleName);
    m_PendingAssets.push_back({bundleName, assetName, type, m_FramesEnded, request});
    return request;
}

std::shared_ptr<AssetBundle> AssetBundleLoader::GetLoadedAssetBundle(const std::string& bundleName) const {
    auto it = m_Bundles.find(bundleName);
    return it == m_Bundles.end() ? nullptr : it->second;
}

void AssetBundleLoader::StartRead(const std::string& bundleName) {
    if (m_Bundles.contains(bundleName) || m_Failed.contains(bundleName)) return;
    for (const PendingBundle& p : m_PendingBundles)
        if (p.name == bundleName && p.job) return;
    if (const std::string why = AssetBundleManifest::CheckName(bundleName); !why.empty())
        return Fail(bundleName, "refused name (" + why + ")");
    // Before a manifest is in, any well-formed name is tried.
    if (m_Manifest && !m_Manifest->Contains(bundleName)) return Fail(bundleName, "not listed in the manifest");
    PendingBundle read;
    read.name = bundleName;
    read.frame = m_FramesEnded;
    read.job = m_Worker.Queue(PackageReadWorker::Kind::Package, m_Base + AssetBundleManifest::FileOf(bundleName));
    m_PendingBundles.push_back(std::move(read));
}

void AssetBundleLoader::Fail(const std::string& bundleName, const std::string& reason) {
    Debug::LogError("Asset bundle '" + bundleName + "' could not be loaded: " + reason);
    m_Failed[bundleName] = reason;
}

bool AssetBundleLoader::Ready(const Pending& p) {
    if (!p.job || p.job->done()) return true;
    if (!m_WaitForWorker.value_or(Application::isHeadless())) return false;
    m_Worker.Wait(*p.job);
    return true;
}

void AssetBundleLoader::Poll() {
    PollManifest();
    PollBundles();
    PollAssets();
}

void AssetBundleLoader::PollManifest() {
    if (!m_ManifestRequest || !Ripe(m_ManifestRead.frame) || !Ready(m_ManifestRead)) return;
    const PackageReadWorker::Job& job = *m_ManifestRead.job;
    // On failure m_Manifest is left as it is, so a failed re-read of the same folder keeps the
    // earlier list.
    if (!job.ok) {
        Debug::LogError("Asset bundle manifest could not be read: " + job.error);
    } else {
        auto manifest = std::make_unique<AssetBundleManifest>();
        std::vector<std::string> errors;
        const bool usable = manifest->Parse(job.document, errors);
        for (const std::string& e : errors) Debug::LogError("Asset bundle manifest " + job.path + ": " + e);
        // A manifest with refused entries still serves the valid ones.
        if (usable) m_Manifest = std::move(manifest);
    }
    m_ManifestRead = {};
    // Emptied before Complete, so an Initialize call set off by the completion starts a new read
    // instead of joining this finished one.
    std::shared_ptr<AsyncOperation> done = std::move(m_ManifestRequest);
    done->Complete();
}

bool AssetBundleLoader::Settle(const std::string& bundleName) {
    if (m_Bundles.contains(bundleName) || m_Failed.contains(bundleName)) return true;
    for (PendingBundle& read : m_PendingBundles) {
        if (read.name != bundleName || !read.job) continue;
        if (!Ready(read)) return false;
        // The entries are moved out of the job, so it must be used only once. The reset below
        // ensures that, and later calls find the name in m_Bundles or m_Failed.
        if (read.job->ok)
            m_Bundles[bundleName] = std::make_shared<AssetBundle>(bundleName, std::move(read.job->entries), this);
        else
            Fail(bundleName, read.job->error);
        read.job.reset();
        return true;
    }
    return false;
}

void AssetBundleLoader::PollBundles() {
    for (PendingBundle& p : m_PendingBundles) {
        if (p.request && !Ripe(p.frame)) continue;
        // If the worker is not done in a headless run, the read's own record is passed over here,
        // the ripe request behind it waits and settles the package, and the read record, now
        // without a job, goes in the next Poll.
        if (!p.request && p.job && !p.job->done()) continue;  // a request for it decides whether to wait
        if (!Settle(p.name)) continue;
        if (p.request) p.request->Finish(GetLoadedAssetBundle(p.name));
        p.request.reset();
        p.done = true;
    }
    std::erase_if(m_PendingBundles, [](const PendingBundle& p) { return p.done; });
}

// Calls Settle itself, so an asset load needs no bundle request beside it. Entries are built here,
// inside the frame hook, the first time they are asked for.
void AssetBundleLoader::PollAssets() {
    for (PendingAsset& p : m_PendingAssets) {
        if (!Ripe(p.frame) || !Settle(p.bundle)) continue;
        if (auto bundle = GetLoadedAssetBundle(p.bundle)) {
            AssetBundle::Loaded loaded = bundle->Load(p.asset, p.type);
            p.request->Finish(std::move(loaded.asset), loaded.object);
        } else {
            p.request->Finish(nullptr, nullptr);
        }
        p.request.reset();
    }
    std::erase_if(m_PendingAssets, [](const PendingAsset& p) { return !p.request; });
}

// Read records count too, so this can stay true after the last request has completed.
bool AssetBundleLoader::busy() const {
    return m_ManifestRequest || !m_PendingBundles.empty() || !m_PendingAssets.empty();
}

void AssetBundleLoader::UnloadAll() {
    // Clearing the map alone would leave bundles held elsewhere full; Unload empties those as
    // well.
    for (auto& [name, bundle] : m_Bundles) bundle->Unload();
    m_Bundles.clear();
    // A package that failed may be tried again from here on.
    m_Failed.clear();
}

}  // namespace trilane
