/*
 * Replays a popup's entrance on each enable through two separate tweens, one for the fade and one
 * for the growth.
 */
#include "game/services/AlphaScale.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace trilane {

void AlphaScale::Fields(FieldVisitor& v) { v("_canvasGrp", _canvasGrp); }

void AlphaScale::OnEnable() {
    // With no canvas group set, only the growth plays.
    if (CanvasGroup* group = _canvasGrp.get())
        Tween::Alpha(group, group->alpha, 1.0f, k_Duration)
            .SetFrom(0.0f)
            .SetEase(Ease::OutExpo)
            .SetUseUnscaledTime(true);
    Tween::Scale(transform(), Vector3(1.0f), k_Duration)
        .SetFrom(k_StartScale)
        .SetEase(Ease::Spring)
        .SetUseUnscaledTime(true);
}

}  // namespace trilane
