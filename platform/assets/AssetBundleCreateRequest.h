#pragma once
// An asynchronous load of a package. Completes on a later frame than the one that asked, with
// the bundle, or with null when the package is missing or damaged (the reason is in the log).
// Main thread only.
#include <memory>

#include "platform/core/Routine.h"

namespace trilane {

class AssetBundle;

class AssetBundleCreateRequest final : public AsyncOperation {
public:
    // Owned by the loader; null on failure or after the bundle has been unloaded.
    std::shared_ptr<AssetBundle> assetBundle() const { return m_Bundle.lock(); }

    // Loader only.
    void Finish(const std::shared_ptr<AssetBundle>& bundle) {
        m_Bundle = bundle;
        Complete();
    }

private:
    std::weak_ptr<AssetBundle> m_Bundle;
};

}  // namespace trilane
