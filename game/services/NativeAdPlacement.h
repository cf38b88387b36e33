#pragma once
// Whether the loadout wants the native-ad panel back once a panel over it closes: it shows the
// native ad while its inventory canvas is enabled.
namespace trilane {

bool LoadoutWantsNativeAd();

}  // namespace trilane
