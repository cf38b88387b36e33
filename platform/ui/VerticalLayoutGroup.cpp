/*
 * Measures a column of children and, on request, positions them. Arrange works from the children
 * list and returns the size of the stack without padding, so the same call serves for measuring
 * (place false) and for layout (place true).
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace trilane {

void VerticalLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    v("spacing", spacing);
    v("childControlWidth", childControlWidth);
    v("childControlHeight", childControlHeight);
}

Vector2 VerticalLayoutGroup::Arrange(Vector2 inner, bool place) {
    // Sizes first (the stack's height decides where it starts), placement second; no storage
    // beyond the children list, so sizes are computed twice when placing.
    auto sizeOf = [&](RectTransform& child) {
        Vector2 size = child.rect().size();
        if (childControlHeight) size.y = PreferredSizeOf(child).y;
        if (childControlWidth) size.x = inner.x;
        return size;
    };
    Vector2 block(0.0f);
    for (RectTransform* child : m_Children) {
        const Vector2 size = sizeOf(*child);
        block.x = std::max(block.x, size.x);
        block.y += size.y;
    }
    // Spacing goes between neighbours only: three children of height 20 with spacing 5 make 70.
    // The check keeps an empty group at zero.
    if (!m_Children.empty()) block.y += spacing * static_cast<float>(m_Children.size() - 1);
    if (!place) return block;

    const Vector2 align = AnchorFraction(childAlignment);
    // y is measured downwards from the group's top edge. A 70 high stack in an inner height of
    // 100, centred, starts 15 below the top padding.
    float y = static_cast<float>(padding.top) + (inner.y - block.y) * align.y;
    for (RectTransform* child : m_Children) {
        const Vector2 size = sizeOf(*child);
        // A child stretched to inner.x has no free width left, so childAlignment does not move it
        // sideways.
        const float x = static_cast<float>(padding.left) + (inner.x - size.x) * align.x;
        Place(*child, Vector2(x, y), size);
        y += size.y + spacing;
    }
    return block;
}

}  // namespace trilane
