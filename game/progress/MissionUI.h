#pragma once
// The missions panel: three rows under missionPlace, one per held mission (the first three)
// and add-mission rows for the free places, so a player with two missions sees one row that
// offers a third for watching an advertisement. A complete mission's row claims it.
// An add-mission row's button (AdsForMission::addButton) is bound to that row's ShowAds when
// the row is made. The game-over screen opens it when a mission is complete; the loadout holds one too.
// Main thread only.
#include <memory>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace trilane {

class AdsForMission;
class MissionBase;
class MissionEntry;

class MissionUI : public Component {
    TRILANE_COMPONENT(MissionUI)
public:
    static constexpr int k_RowCount = 3;

    Ref<RectTransform> missionPlace;            // layout container receiving the rows
    Ref<MissionEntry> missionEntryPrefab;       // template of a mission row
    Ref<AdsForMission> addMissionButtonPrefab;  // template of the add-mission row
    Ref<Button> closeButton;                    // hides the panel; null when it has none
    // Keep templates built by scene code alive; templates from packages are owned there.
    std::shared_ptr<GameObject> ownedEntryTemplate;
    std::shared_ptr<GameObject> ownedAddTemplate;

    void Fields(FieldVisitor& v) override;

    // Shows the panel and rebuilds its rows from the player data. Old rows are hidden at once
    // and destroyed at the end of the frame, so this may run from a row's own button.
    void Open();
    // Pays m's reward (the player data refills the list and saves), then rebuilds the rows.
    void Claim(MissionBase* m);
    // Hides the panel.
    void Close();

private:
    // Points a new add-mission row at this panel and its button at the row's ShowAds.
    void BindAddRow(AdsForMission& add);
};

}  // namespace trilane
