/*
 * Decides which of the listed apps a carousel may show and loads that list from its asset package.
 * Lists holds the whole rule, and ShownApps and HasAppsToShow both ask it, so their answers agree.
 * FillFromPackage copies the loaded asset over an existing object, which replaces AppList;
 * pointers taken from ShownApps before that must not be used afterwards.
 */
#include "game/services/CrossPromotionDataBase.h"

#include <algorithm>

#include "platform/assets/AssetBundleRequest.h"
#include "platform/assets/AssetBundles.h"
#include "platform/core/Debug.h"

namespace trilane {
namespace {

void LogUnlisted(const CrossPromotionDataBase::AppDetail& app, size_t index) {
    const std::string entry =
        "CrossPromotionDataBase: AppList[" + std::to_string(index) + "] (\"" + app.AppName + "\")";
    if (app.AppPackage.empty())
        Debug::LogError(entry + " has no AppPackage; it is not shown");
    else
        Debug::LogError(entry + " has the AppPackage \"" + app.AppPackage +
                        "\", which is no store package name; it is not shown");
}

}  // namespace

void CrossPromotionDataBase::AppDetail::Fields(FieldVisitor& v) {
    v("AppName", AppName);
    v("AppPackage", AppPackage);
    v("AdImag", AdImag);
    v("ChildApp", ChildApp);
}

void CrossPromotionDataBase::Fields(FieldVisitor& v) {
    v("currentAppPackageName", currentAppPackageName);
    v("ChildApp", ChildApp);
    v("Selected", Selected);
    v("Unselected", Unselected);
    v("AppList", AppList);
}

bool CrossPromotionDataBase::Lists(const AppDetail& app) const {
    // This app's own entry is dropped even if marked for children; outside a children's build an
    // entry's ChildApp mark is ignored.
    return IsStorePackageName(app.AppPackage) && app.AppPackage != currentAppPackageName && (!ChildApp || app.ChildApp);
}

std::vector<const CrossPromotionDataBase::AppDetail*> CrossPromotionDataBase::ShownApps() const {
    std::vector<const AppDetail*> shown;
    for (size_t i = 0; i < AppList.size(); ++i) {
        // Only a bad package name is logged; entries left out for the other two reasons are
        // skipped silently.
        if (!IsStorePackageName(AppList[i].AppPackage)) LogUnlisted(AppList[i], i);
        if (Lists(AppList[i])) shown.push_back(&AppList[i]);
    }
    return shown;
}

bool CrossPromotionDataBase::HasAppsToShow() const {
    return std::any_of(AppList.begin(), AppList.end(), [this](const AppDetail& app) { return Lists(app); });
}

bool CrossPromotionDataBase::IsStorePackageName(std::string_view name) {
    constexpr size_t k_MaxLength = 255;
    if (name.empty() || name.size() > k_MaxLength) return false;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // True while the next character must open a part. "a.b1" passes, "a..b" fails at the second
    // dot, "1a" at its first character, and "a." at the final return.
    bool partStart = true;
    for (const char c : name) {
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
        } else if (partStart ? !letter(c) : !(letter(c) || digit(c) || c == '_')) {
            return false;
        } else {
            partStart = false;
        }
    }
    return !partStart;
}

// The arguments are taken by value so that they live in the coroutine across the wait; references
// could dangle once the caller has moved on.
Routine CrossPromotionDataBase::FillFromPackage(std::shared_ptr<CrossPromotionDataBase> into, std::string bundleName,
                                                std::string assetName) {
    auto request = AssetBundles::LoadAssetAsync<CrossPromotionDataBase>(bundleName, assetName);
    co_await request;
    auto found = request->GetAsset<CrossPromotionDataBase>();
    if (!into) co_return;
    if (found)
        *into = *found;
    else
        Debug::LogError("CrossPromotionDataBase: no app list loaded from " + bundleName + "/" + assetName +
                        "; nothing is promoted");
    // Set after the copy, since copying the asset overwrites loaded too.
    into->loaded = true;
}

}  // namespace trilane
