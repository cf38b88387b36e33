#pragma once
// One card of a cross-promotion carousel: the app's name, its picture and an install button that
// opens the app's page in the app store. The carousel fills the fields when it makes the card.
//
// The store page address is the build's store-page prefix (CMake cache variable
// TRILANE_STORE_PAGE_PREFIX, ending in the query key, e.g. "https://store.example.org/app?id=")
// followed by the package name. It is opened through Application::OpenURL, which takes only http
// and https addresses and never goes through a shell. Main thread only.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trilane {

class CrossPromoItem final : public Component {
    TRILANE_COMPONENT(CrossPromoItem)
public:
    Ref<Text> Appname;
    std::string AppPackage;
    Ref<Image> AdImag;
    Ref<Button> DownloadAppbtn;

    void Fields(FieldVisitor& v) override;
    // Binds DownLoadNow to the install button.
    void Start() override;

    // Opens the store page of AppPackage. A package name that is no store package name (see
    // CrossPromotionDataBase::IsStorePackageName) is refused with a logged error; nothing opens.
    void DownLoadNow();

    // The store page of a package: the configured prefix and the name; "" for a bad name.
    static std::string StorePageAddress(std::string_view package);
    // The build's store-page prefix.
    static const char* StorePagePrefix();
};

}  // namespace trilane
