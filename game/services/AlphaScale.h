#pragma once
// A popup's entrance, each time it is enabled: its canvas group fades in from 0 to 1 (0.5 s,
// exponential ease-out) while it grows from 0.7 to full size (0.5 s, spring), both in unscaled
// time so that the effect plays while the game is paused.
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"

namespace trilane {

class AlphaScale : public Component {
    TRILANE_COMPONENT(AlphaScale)
public:
    static constexpr float k_Duration = 0.5f;
    static constexpr float k_StartScale = 0.7f;

    Ref<CanvasGroup> _canvasGrp;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
};

}  // namespace trilane
