/*
 * Swaps placeholder images for sprites from one bundle. Screens register their images through Add;
 * Start launches the Load coroutine, which fetches the sprites first and applies them in a second
 * pass, so the pictures change together.
 */
#include "scenes/PackagePictures.h"

#include <map>
#include <memory>

#include "platform/assets/AssetBundles.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"

namespace trilane {

PackagePictures& PackagePictures::On(GameObject& owner) {
    if (auto* pictures = owner.GetComponent<PackagePictures>()) return *pictures;
    return *owner.AddComponent<PackagePictures>();
}

void PackagePictures::Add(Image* image, std::string asset, bool whiteOnArrival) {
    targets.push_back({image, std::move(asset), whiteOnArrival});
}

void PackagePictures::Fields(FieldVisitor& v) {
    v("bundle", bundle);
    for (Target& target : targets) v("image", target.image);
}

void PackagePictures::Start() { StartCoroutine(Load()); }

// Add must not be called while the first loop is suspended: growing targets could invalidate the
// iterators it holds across co_await.
Routine PackagePictures::Load() {
    // The game's start-up opens the content; the pictures wait for it rather than open it
    // themselves, so screens built without the game's content (tools, tests) ask for nothing.
    co_await WaitUntil{[] { return AssetBundles::manifest() != nullptr; }};
    std::map<std::string, std::shared_ptr<Sprite>> pictures;
    for (const Target& target : targets) {
        if (pictures.count(target.asset)) continue;
        auto request = AssetBundles::LoadAssetAsync<Sprite>(bundle, target.asset);
        co_await request;
        std::shared_ptr<Sprite> sprite = request->GetAsset<Sprite>();
        if (!sprite)
            Debug::LogError("Interface picture \"" + target.asset + "\" is not in " + bundle +
                            "; its placeholder stays");
        // A failed load is stored as null too, so a name shared by several images is requested and
        // reported once.
        pictures[target.asset] = sprite;
    }
    for (Target& target : targets) {
        Image* image = target.image.get();
        const std::shared_ptr<Sprite>& sprite = pictures[target.asset];
        // An image destroyed during the wait is skipped, as is one whose sprite failed to load.
        if (!image || !sprite) continue;
        image->sprite = sprite;
        image->preserveAspect = true;
        if (target.whiteOnArrival) image->color = Color(1, 1, 1, 1);
    }
    // Means the pass is over, even if some pictures were missing.
    m_Loaded = true;
}

}  // namespace trilane
