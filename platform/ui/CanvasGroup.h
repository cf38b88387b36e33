#pragma once
// Settings a panel passes to everything beneath it: fade (alpha), whether its controls take
// input (interactable) and whether its graphics catch the pointer at all (blocksRaycasts).
// Groups multiply down the hierarchy until one sets ignoreParentGroups. A disabled group has no
// effect. The queries walk up the hierarchy (its depth), allocate nothing and are meant for
// input events and drawing, not for per-object per-frame polling by game code.
#include "platform/core/Component.h"

namespace trilane {

class CanvasGroup final : public Component {
    TRILANE_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;               // 0 transparent .. 1 opaque; multiplies with parent groups
    bool interactable = true;         // false: no control beneath takes input
    bool blocksRaycasts = true;       // false: the pointer passes through everything beneath
    bool ignoreParentGroups = false;  // true: groups above this one stop counting here

    void Fields(FieldVisitor& v) override;

    // Combined values of the groups on object and above it.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace trilane
