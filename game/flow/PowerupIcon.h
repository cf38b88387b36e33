#pragma once
// One running power-up on the run screen: its icon, its name under it (so that the player
// learns what each picture means), and a slider that empties as its time runs out (1 at the
// start, 0 at the end). The run state creates one per active power-up, links it,
// and destroys it when the power-up ends.
#include "game/character/Consumable.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace trilane {

class PowerupIcon final : public Component {
    TRILANE_COMPONENT(PowerupIcon)
public:
    Ref<Consumable> linkedConsumable;  // set right after the icon is created
    Ref<Image> icon;
    Ref<Slider> slider;
    Ref<Text> label;  // optional; shows the power-up's name

    void Fields(FieldVisitor& v) override;
    // Shows the linked power-up's icon and name (the link is set after creation, so not in Awake).
    void Start() override;
    void Update() override;

    // 1 - timeActive / duration; 0 for a power-up without a positive duration (it ends at its
    // first tick).
    static float RemainingFraction(const Consumable& consumable);

private:
    void UpdateSlider();
};

}  // namespace trilane
