#pragma once
// What the run brought in, on the game-over screen: the distance run and the coins and gems
// picked up, each count beside its picture. Filled each time the screen shows, from the run that
// just ended (a continued run shows its whole length).
#include "game/track/TrackManager.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace trilane {

class RunSummary final : public Component {
    TRILANE_COMPONENT(RunSummary)
public:
    Ref<TrackManager> trackManager;
    Ref<Text> distanceText, coinText, premiumText;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
};

}  // namespace trilane
