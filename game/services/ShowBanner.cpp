/*
 * Swaps the gameplay and menu banners on enable and disable, each time asking for the new banner
 * before hiding the old one.
 */
#include "game/services/ShowBanner.h"

#include "game/services/AdController.h"

namespace trilane {

void ShowBanner::OnEnable() {
    if (AdController* ads = AdController::Instance()) {
        ads->ShowBanner_GamePlay();
        ads->Hide_AdaptiveBanner_Menu();
    }
}

void ShowBanner::OnDisable() {
    if (AdController* ads = AdController::Instance()) {
        ads->Show_AdaptiveBanner_Menu();
        ads->HideBanner_GamePlay();
    }
}

}  // namespace trilane
