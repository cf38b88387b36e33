#pragma once
// The missions panel's add-mission row: its button asks for a rewarded advertisement tagged
// "Mission"; when the ad controller grants that reward it calls instance()->AddNewMission().
//
// The row that asked for the advertisement is the one rewarded: a panel rebuilt while an older
// row still held the class-wide slot would otherwise leave the slot empty once that row is
// destroyed, and the reward would be lost.
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace trilane {

class MissionUI;

class AdsForMission : public Component {
    TRILANE_COMPONENT(AdsForMission)
public:
    static constexpr const char* k_RewardType = "Mission";

    Ref<MissionUI> missionUI;  // the panel that created this row
    Ref<Button> addButton;     // the row's button (wired by the scene)

    // The row the next "Mission" reward goes to, or null.
    static AdsForMission* instance();

    void Fields(FieldVisitor& v) override;
    // Takes the class-wide slot when it is free or its row is gone.
    void Awake() override;

    // Bound to the button: asks the ad controller, when there is one, for a rewarded ad.
    void ShowAds();
    // The reward: one more mission for the player, saved, and the panel rebuilt to show it.
    void AddNewMission();

private:
    static Ref<AdsForMission> s_Instance;
};

}  // namespace trilane
