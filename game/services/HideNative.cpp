/*
 * Counts the panels that are enabled; OnDisable lowers the count first, because
 * LoadoutWantsNativeAd answers true only when it is zero.
 */
#include "game/services/HideNative.h"

#include "game/services/AdController.h"
#include "game/services/NativeAdPlacement.h"

namespace trilane {

void HideNative::OnEnable() {
    ++s_PanelsUp;
    if (AdController* ads = AdController::Instance()) ads->HideNativeAdvance();
}

void HideNative::OnDisable() {
    --s_PanelsUp;
    AdController* ads = AdController::Instance();
    if (ads && LoadoutWantsNativeAd()) ads->ShowNativeAdvance();
}

}  // namespace trilane
