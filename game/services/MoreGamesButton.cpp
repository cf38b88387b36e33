/*
 * Keeps the menu button hidden until the app list has loaded, then lets it open and close the
 * carousel popup. Start launches Load, which waits for the list if needed and ends in Refresh, the
 * step that can show the button.
 */
#include "game/services/MoreGamesButton.h"

#include "game/services/AnalyticsManager.h"

namespace trilane {

void MoreGamesButton::Fields(FieldVisitor& v) {
    v("button", button);
    v("carousel", carousel);
    v("CrossPromoData", CrossPromoData);
}

void MoreGamesButton::Awake() {
    // Until the list says otherwise there is nothing to open.
    if (Button* b = button.get()) b->gameObject()->SetActive(false);
}

void MoreGamesButton::Start() {
    // Load dereferences the list without a check, so an empty one is made here when none was
    // assigned.
    if (!CrossPromoData) CrossPromoData = std::make_shared<CrossPromotionDataBase>();
    StartCoroutine(Load());
}

Routine MoreGamesButton::Load() {
    if (!CrossPromoData->loaded) co_await CrossPromotionDataBase::FillFromPackage(CrossPromoData);
    Refresh();
}

void MoreGamesButton::Refresh() {
    Button* b = button.get();
    if (!b) return;
    b->gameObject()->SetActive(CrossPromoData && CrossPromoData->loaded && CrossPromoData->HasAppsToShow());
}

void MoreGamesButton::Open() {
    AnalyticsManager::Send(&AnalyticsManager::More_Games_Button);
    if (GameObject* popup = carousel.get()) popup->SetActive(true);
}

void MoreGamesButton::Close() {
    if (GameObject* popup = carousel.get()) popup->SetActive(false);
}

}  // namespace trilane
