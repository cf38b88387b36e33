#pragma once
// The studio's list of its other apps for the cross-promotion carousels: a data asset of the
// "services/crosspromo" package, edited by the studio without recompiling. The shipped list is
// empty (there is no other app to promote); with nothing to show, every carousel and the button
// leading to one stay hidden.
//
// Main thread only. The asset is shared: carousels hold it and never change it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Fields.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"

namespace trilane {

class CrossPromotionDataBase final : public Asset {
public:
    static constexpr const char* k_PackageName = "services/crosspromo";
    static constexpr const char* k_AssetName = "crossPromotion";

    struct AppDetail {
        std::string AppName;
        std::string AppPackage;          // the app's store package name ("org.example.game")
        std::shared_ptr<Sprite> AdImag;  // may be null: the card then shows the name alone
        bool ChildApp = false;           // made for children

        void Fields(FieldVisitor& v);
    };

    std::string currentAppPackageName;   // this app: never listed
    bool ChildApp = false;               // this app is for children: list only children's apps
    std::shared_ptr<Sprite> Selected;    // page dot of the card shown; may be null
    std::shared_ptr<Sprite> Unselected;  // the other dots; may be null
    std::vector<AppDetail> AppList;      // in display order

    void Fields(FieldVisitor& v);

    // The apps a carousel shows, in AppList order: not this app, only children's apps in a
    // children's build, and none whose package name a store would not take (logged once per
    // call, naming the entry). Pointers into AppList, valid while the database is unchanged.
    std::vector<const AppDetail*> ShownApps() const;
    // Whether ShownApps would list any, without logging.
    bool HasAppsToShow() const;
    // Whether app is one ShownApps lists.
    bool Lists(const AppDetail& app) const;

    // A store package name: dot-separated parts of letters, digits and underscores, each
    // starting with a letter, so that it can stand in an address as it is.
    static bool IsStorePackageName(std::string_view name);

    // A routine (resumes on later frames): loads the package's database and copies it into
    // `into`, then sets its `loaded`. A missing or damaged package is logged and `into` keeps
    // what it held (nothing, as the screens make it) but is marked loaded, so nothing waits for
    // it for ever.
    static Routine FillFromPackage(std::shared_ptr<CrossPromotionDataBase> into, std::string bundleName = k_PackageName,
                                   std::string assetName = k_AssetName);

    // Set once FillFromPackage has finished (or by code that builds the list itself).
    bool loaded = false;
};

}  // namespace trilane
