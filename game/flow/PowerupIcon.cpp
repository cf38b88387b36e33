/*
 * Copies the linked power-up's icon and name once in Start, then sets the slider from its
 * remaining time on every Update.
 */
#include "game/flow/PowerupIcon.h"

namespace trilane {

void PowerupIcon::Fields(FieldVisitor& v) {
    v("linkedConsumable", linkedConsumable);
    v("icon", icon);
    v("slider", slider);
    v("label", label);
}

void PowerupIcon::Start() {
    Consumable* linked = linkedConsumable.get();
    if (linked && icon) icon->sprite = linked->icon;
    if (linked && label) label->text = linked->GetConsumableName();
    UpdateSlider();
}

void PowerupIcon::Update() { UpdateSlider(); }

float PowerupIcon::RemainingFraction(const Consumable& consumable) {
    // The negated test also catches a NaN duration, so the division below always has a positive
    // divisor. 2 s into a 10 s power-up gives 0.8.
    if (!(consumable.duration > 0)) return 0.0f;
    return 1.0f - consumable.timeActive() / consumable.duration;
}

void PowerupIcon::UpdateSlider() {
    const Consumable* linked = linkedConsumable.get();
    if (!linked || !slider) return;
    slider->SetValue(RemainingFraction(*linked));
}

}  // namespace trilane
