#pragma once
// An asynchronous load of one asset or object template from a package. Await it from a routine
// (co_await request) or poll isDone(). Completes on a frame after the one that asked, never the
// same one; on failure it completes with nothing (the reason is in the log). Main thread only.
#include <memory>

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace trilane {

class AssetBundleRequest final : public AsyncOperation {
public:
    // The loaded asset; null for object templates, failures and before isDone().
    std::shared_ptr<Asset> asset() const { return m_Asset; }
    template <class T>
    std::shared_ptr<T> GetAsset() const {
        return std::dynamic_pointer_cast<T>(m_Asset);
    }
    // The loaded template (dormant, owned by its bundle; Instantiate copies it). Reads null
    // for assets, failures, and once the bundle is unloaded.
    GameObject* gameObject() const { return m_Object.get(); }

    // Loader only.
    void Finish(std::shared_ptr<Asset> asset, GameObject* object) {
        m_Asset = std::move(asset);
        m_Object = object;
        Complete();
    }

private:
    std::shared_ptr<Asset> m_Asset;
    Ref<GameObject> m_Object;
};

}  // namespace trilane
