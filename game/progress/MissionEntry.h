#pragma once
// One row of the missions panel: the mission's description and reward, and either its progress
// ("345 / 500") or, once complete, a claim button that pays the reward through the panel.
// Colours and background pictures are scene settings. A complete row paints its texts in
// completedColor; a row under way paints its progress black and its description in
// completedColor too, leaving the reward as the template has it.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trilane {

class MissionBase;
class MissionUI;

class MissionEntry : public Component {
    TRILANE_COMPONENT(MissionEntry)
public:
    Ref<Text> descText;
    Ref<Text> rewardText;
    Ref<Button> claimButton;
    Ref<Text> progressText;
    Ref<Image> background;
    Color notCompletedColor{0.2f, 0.2f, 0.2f, 1.0f};  // a scene setting that the row does not paint with
    Color completedColor{1.0f, 1.0f, 1.0f, 1.0f};     // see above; white suits a dark completedSprite
    std::shared_ptr<Sprite> completedSprite;          // background of a complete mission
    std::shared_ptr<Sprite> notcompletedSprite;       // background of a mission in progress

    void Fields(FieldVisitor& v) override;

    // Shows mission m. A complete one gets the claim button, which calls owner.Claim(m) when
    // pressed; m must stay owned by the player data while the row shows it.
    void FillWithMission(MissionBase* m, MissionUI* owner);

    // "345 / 500": progress and target truncated toward zero.
    static std::string ProgressLabel(float progress, float max);
};

}  // namespace trilane
