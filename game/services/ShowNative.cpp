/*
 * Pairs the native ad with blocked touch input while its panel is enabled.
 */
#include "game/services/ShowNative.h"

#include "game/services/AdController.h"
#include "game/services/HideNative.h"
#include "game/services/NativeAdPlacement.h"

namespace trilane {

void ShowNative::Fields(FieldVisitor& v) { v("_inputRig", _inputRig); }

void ShowNative::OnEnable() {
    // If no rig is found, the remembered one is kept, so OnDisable can still enable it again.
    if (InputRig* rig = InputRig::Find()) _inputRig = rig;
    if (InputRig* rig = _inputRig.get()) rig->SetEnabled(false);
    AdController* ads = AdController::Instance();
    if (ads && HideNative::panelsUp() == 0) ads->ShowNativeAdvance();
}

void ShowNative::OnDisable() {
    AdController* ads = AdController::Instance();
    // The ad is hidden first and shown again below only if the loadout wants it.
    if (ads) ads->HideNativeAdvance();
    if (InputRig* rig = _inputRig.get()) rig->SetEnabled(true);
    if (ads && LoadoutWantsNativeAd()) ads->ShowNativeAdvance();
}

}  // namespace trilane
