/*
 * Checks the card's package name on each press of the install button and, if it passes, joins it
 * to the store prefix and opens the result.
 */
#include "game/services/CrossPromoItem.h"

#include "game/services/CrossPromotionDataBase.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"

namespace trilane {

void CrossPromoItem::Fields(FieldVisitor& v) {
    v("Appname", Appname);
    v("AppPackage", AppPackage);
    v("AdImag", AdImag);
    v("DownloadAppbtn", DownloadAppbtn);
}

void CrossPromoItem::Start() {
    Button* button = DownloadAppbtn.get();
    if (!button) return;
    Ref<CrossPromoItem> self = this;
    button->onClick.AddListener([self] {
        if (self) self->DownLoadNow();
    });
}

void CrossPromoItem::DownLoadNow() {
    // AppPackage is read at the press, not in Start, so a name filled in later still counts.
    const std::string address = StorePageAddress(AppPackage);
    if (address.empty()) {
        Debug::LogError("CrossPromoItem: \"" + AppPackage + "\" is no store package name; no store page is opened");
        return;
    }
    Application::OpenURL(address);
}

std::string CrossPromoItem::StorePageAddress(std::string_view package) {
    // The check lets the name be appended without escaping: it admits only letters, digits,
    // underscores and dots.
    if (!CrossPromotionDataBase::IsStorePackageName(package)) return {};
    return std::string(StorePagePrefix()) + std::string(package);
}

const char* CrossPromoItem::StorePagePrefix() { return TRILANE_STORE_PAGE_PREFIX; }

}  // namespace trilane
