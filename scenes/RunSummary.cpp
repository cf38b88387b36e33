/*
 * Copies the finished run's figures from the track manager and its runner into the three texts
 * whenever the component is enabled.
 */
#include "scenes/RunSummary.h"

#include <cmath>
#include <string>

#include "game/character/CharacterInputController.h"

namespace trilane {

void RunSummary::Fields(FieldVisitor& v) {
    v("trackManager", trackManager);
    v("distanceText", distanceText);
    v("coinText", coinText);
    v("premiumText", premiumText);
}

void RunSummary::OnEnable() {
    const TrackManager* track = trackManager.get();
    const CharacterInputController* runner = track ? track->characterController.get() : nullptr;
    // Without a track or runner the texts keep what they last showed. Distance is floored, so
    // 123.9 reads "123 m".
    if (!runner) return;
    if (Text* t = distanceText.get())
        t->text = std::to_string(static_cast<int>(std::floor(track->worldDistance()))) + " m";
    if (Text* t = coinText.get()) t->text = std::to_string(runner->coins());
    if (Text* t = premiumText.get()) t->text = std::to_string(runner->premium());
}

}  // namespace trilane
