#pragma once
// Stacks the children top to bottom, `spacing` apart (mission rows, shop rows, high scores).
// Each child keeps its height unless childControlHeight sizes it to what it asks for (its text,
// for instance), and keeps its width unless childControlWidth stretches it across the group.
// A child narrower than the group is placed across by childAlignment; the whole stack is placed
// up and down by childAlignment when it is shorter than the group.
#include "platform/ui/LayoutGroup.h"

namespace trilane {

class VerticalLayoutGroup final : public LayoutGroup {
    TRILANE_COMPONENT(VerticalLayoutGroup)
public:
    float spacing = 0.0f;             // canvas units between neighbours
    bool childControlWidth = false;   // children take the inner width
    bool childControlHeight = false;  // children take their preferred height

    void Fields(FieldVisitor& v) override;

protected:
    Vector2 Arrange(Vector2 inner, bool place) override;
};

}  // namespace trilane
