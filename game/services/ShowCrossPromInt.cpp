/*
 * Opens the full-screen carousel once the start delay is over, the app list is loaded and no run
 * is on. The delayed showad sets m_Waiting, and Update then calls TryShow each frame until it
 * opens the carousel or gives up. m_Shown blocks further openings.
 */
#include "game/services/ShowCrossPromInt.h"

#include "game/flow/GameManager.h"
#include "game/flow/LoadoutState.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"

namespace trilane {

Ref<ShowCrossPromInt> ShowCrossPromInt::s_Instance;

void ShowCrossPromInt::Fields(FieldVisitor& v) {
    v("_canasScale", _canasScale);
    v("_cScale", _cScale);
    v("FullSizeAd", FullSizeAd);
    v("CrossPromoData", CrossPromoData);
    v("CloseButton", CloseButton);
}

void ShowCrossPromInt::Awake() {
    if (s_Instance && s_Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    s_Instance = this;
    SceneManager::DontDestroyOnLoad(gameObject());
    if (Canvas* canvas = _canasScale.get()) _cScale = canvas->size();
    ShowCrossPromInterstitial();
}

void ShowCrossPromInt::Start() {
    // A duplicate host marked for destruction must not start a load of its own.
    if (s_Instance.get() != this) return;
    if (!CrossPromoData) CrossPromoData = std::make_shared<CrossPromotionDataBase>();
    if (!CrossPromoData->loaded) StartCoroutine(CrossPromotionDataBase::FillFromPackage(CrossPromoData));
}

void ShowCrossPromInt::Update() {
    if (m_Waiting) TryShow();
}

void ShowCrossPromInt::ShowCrossPromInterstitial() {
    Invoke("showad", k_ShowDelay, [this] { showad(); });
}

void ShowCrossPromInt::showad() {
    if (m_Shown) return;
    m_Waiting = true;
    TryShow();
}

void ShowCrossPromInt::TryShow() {
    if (!CrossPromoData || !CrossPromoData->loaded) return;
    if (!CrossPromoData->HasAppsToShow()) {
        // Giving up here ends the polling; the two returns for an unloaded list and a run keep
        // m_Waiting set.
        m_Waiting = false;
        Debug::Log("ShowCrossPromInt: no other app to promote; the full-screen carousel stays closed");
        return;
    }
    if (RunInProgress()) return;
    m_Waiting = false;
    GameObject* ad = FullSizeAd.get();
    if (!ad) return;
    m_Shown = true;
    // The window may have changed shape since the host was made.
    if (Canvas* canvas = _canasScale.get()) _cScale = canvas->size();
    // Activation comes after _cScale is refreshed, because the carousel's populate reads it when
    // enabled.
    ad->SetActive(true);
}

void ShowCrossPromInt::CloseAd() {
    if (GameObject* ad = FullSizeAd.get()) ad->SetActive(false);
}

bool ShowCrossPromInt::RunInProgress() {
    GameManager* manager = GameManager::instance();
    if (!manager) return false;
    // Any top state other than the loadout counts as a run, and so does having no top state;
    // without a manager the answer is false.
    return dynamic_cast<LoadoutState*>(manager->topState()) == nullptr;
}

}  // namespace trilane
