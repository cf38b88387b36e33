/*
 * Requests a rewarded ad for a row and later turns the reward into a saved mission, with a
 * class-wide reference linking the two steps.
 */
#include "game/progress/AdsForMission.h"

#include "game/hooks/RunServices.h"
#include "game/progress/MissionUI.h"
#include "game/progress/PlayerData.h"

namespace trilane {

Ref<AdsForMission> AdsForMission::s_Instance;

AdsForMission* AdsForMission::instance() { return s_Instance.get(); }

void AdsForMission::Fields(FieldVisitor& v) {
    v("missionUI", missionUI);
    v("addButton", addButton);
}

void AdsForMission::Awake() {
    if (!s_Instance) s_Instance = this;
}

void AdsForMission::ShowAds() {
    const auto& showRewarded = RunServices::hooks().showRewardedAd;
    if (!showRewarded) return;
    // Taken before the request, so the slot already names this row whenever the reward arrives,
    // even during the call.
    s_Instance = this;
    showRewarded(k_RewardType);
}

void AdsForMission::AddNewMission() {
    PlayerData* data = PlayerData::instance();
    if (!data) return;
    data->AddMission();
    data->Save();
    if (MissionUI* panel = missionUI.get()) panel->Open();
}

}  // namespace trilane
