/*
 * Fills one row of the missions panel from a mission. FillWithMission chooses between two states,
 * claim button or progress text, and sets the visibility of both each time, so a row can be filled
 * again. A press goes to the panel's Claim, which pays and rebuilds the rows.
 */
#include "game/progress/MissionEntry.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "game/progress/MissionBase.h"
#include "game/progress/MissionUI.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UI.h"

namespace trilane {
namespace {

using UI::SetShown;

const Color k_ProgressColor{0.0f, 0.0f, 0.0f, 1.0f};

// A float shown as an integer, as the mission descriptions show them; out of range gives the
// smallest integer, like the descriptions.
int32_t Truncated(float value) {
    // The lower bound is the next float below -2147483648, so that value itself still converts.
    // The test is negated so that NaN, which fails both comparisons, also takes this return.
    if (!(value > -2147483904.0f && value < 2147483648.0f)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

void Paint(Text* text, const Color& color) {
    if (text) text->color = color;
}

}  // namespace

void MissionEntry::Fields(FieldVisitor& v) {
    v("descText", descText);
    v("rewardText", rewardText);
    v("claimButton", claimButton);
    v("progressText", progressText);
    v("background", background);
    v("notCompletedColor", notCompletedColor);
    v("completedColor", completedColor);
    v("completedSprite", completedSprite);
    v("notcompletedSprite", notcompletedSprite);
}

std::string MissionEntry::ProgressLabel(float progress, float max) {
    // Truncation never shows a target as reached too early: 499.7 of 500 reads "499 / 500".
    return std::to_string(Truncated(progress)) + " / " + std::to_string(Truncated(max));
}

void MissionEntry::FillWithMission(MissionBase* m, MissionUI* owner) {
    if (!m) return;
    if (descText) descText->text = m->GetMissionDesc();
    if (rewardText) rewardText->text = std::to_string(m->reward);
    // Listeners add up, so without this a refilled row would also claim the mission it showed
    // before.
    if (claimButton) claimButton->onClick.RemoveAllListeners();
    if (m->isComplete()) {
        SetShown(claimButton.get(), true);
        SetShown(progressText.get(), false);
        if (background) background->sprite = completedSprite;
        Paint(progressText.get(), completedColor);
        Paint(descText.get(), completedColor);
        Paint(rewardText.get(), completedColor);
        // The listener holds the panel by Ref and does nothing once the panel is gone; m is a
        // plain pointer.
        Ref<MissionUI> panel = owner;
        if (claimButton)
            claimButton->onClick.AddListener([panel, m] {
                if (panel) panel->Claim(m);
            });
        return;
    }
    SetShown(claimButton.get(), false);
    SetShown(progressText.get(), true);
    if (background) background->sprite = notcompletedSprite;
    Paint(progressText.get(), k_ProgressColor);
    Paint(descText.get(), completedColor);
    if (progressText) progressText->text = ProgressLabel(m->progress, m->max);
}

}  // namespace trilane
