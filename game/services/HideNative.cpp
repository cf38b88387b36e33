#include "game/services/HideNative.h"

#include "game/services/AdController.h"
#include "game/services/NativeAdPlacement.h"

namespace trilane {

void HideNative::OnEnable() {
    if (AdController* ads = AdController::Instance()) ads->HideNativeAdvance();
}

void HideNative::OnDisable() {
    AdController* ads = AdController::Instance();
    if (ads && LoadoutWantsNativeAd()) ads->ShowNativeAdvance();
}

}  // namespace trilane
