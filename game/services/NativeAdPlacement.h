#pragma once
// Whether the loadout wants the native-ad panel back once a panel over it closes: it shows the
// native ad while its inventory canvas is enabled and no panel that the ad must not cover is up.
namespace trilane {

bool LoadoutWantsNativeAd();

}  // namespace trilane
