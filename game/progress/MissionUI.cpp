/*
 * Rebuilds the missions panel from the player data each time it opens. Open makes mission rows
 * first and add-mission rows for the places left. Claim passes the mission to PlayerData and runs
 * Open again, so the rows never keep a mission that has been paid out.
 */
#include "game/progress/MissionUI.h"

#include "game/progress/AdsForMission.h"
#include "game/progress/MissionEntry.h"
#include "game/progress/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace trilane {

void MissionUI::Fields(FieldVisitor& v) {
    v("missionPlace", missionPlace);
    v("missionEntryPrefab", missionEntryPrefab);
    v("addMissionButtonPrefab", addMissionButtonPrefab);
    v("closeButton", closeButton);
}

void MissionUI::Open() {
    gameObject()->SetActive(true);
    Transform* place = missionPlace ? missionPlace->transform() : nullptr;
    if (!place) return;
    // Destroyed rows stay children until the frame ends, so the indices hold still during the
    // loop.
    for (int i = 0; i < place->childCount(); ++i) {
        GameObject* row = place->GetChild(i)->gameObject();
        row->SetActive(false);
        Destroy(row);
    }
    PlayerData* data = PlayerData::instance();
    // Without player data no mission counts as held, and each place gets an add-mission row.
    const size_t held = data ? data->missions.size() : 0;
    for (size_t i = 0; i < static_cast<size_t>(k_RowCount); ++i) {
        if (i < held) {
            if (!missionEntryPrefab) continue;
            if (MissionEntry* entry = Instantiate(*missionEntryPrefab, place))
                entry->FillWithMission(data->missions[i].get(), this);
        } else if (addMissionButtonPrefab) {
            if (AdsForMission* add = Instantiate(*addMissionButtonPrefab, place)) BindAddRow(*add);
        }
    }
}

// Bound on the copy: a listener on the template would reach the template's row.
void MissionUI::BindAddRow(AdsForMission& add) {
    add.missionUI = this;
    if (Button* button = add.addButton.get())
        button->onClick.AddListener([row = Ref<AdsForMission>(&add)] {
            if (row) row->ShowAds();
        });
}

void MissionUI::Claim(MissionBase* m) {
    // The claimed mission is destroyed in this call, so m must not be used after it.
    if (PlayerData* data = PlayerData::instance()) data->ClaimMission(m);
    Open();
}

void MissionUI::Close() { gameObject()->SetActive(false); }

}  // namespace trilane
