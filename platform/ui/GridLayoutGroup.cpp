/*
 * Arranges children in equal cells. GridSize turns the child count, the constraint and the inner
 * size into columns and rows; Arrange derives the block's size from them and, when asked to place,
 * positions each child. Both read m_Children, which LayoutGroup has to collect first.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/ui/RectTransform.h"

namespace trilane {
namespace {
// Rounds up for a >= 0 and b >= 1: 7 children in 3 columns give 9 / 3 = 3 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    v("cellSize", cellSize);
    v("spacing", spacing);
    v("startAxis", startAxis);
    v("constraint", constraint);
    v("constraintCount", constraintCount);
}

void GridLayoutGroup::Awake() {
    if (constraintCount < 1) {
        Debug::LogError("GridLayoutGroup \"" + name() + "\": constraint count " + std::to_string(constraintCount) +
                        " is below 1; using 1");
        constraintCount = 1;
    }
}

void GridLayoutGroup::GridSize(Vector2 inner, int& columns, int& rows) const {
    const int n = static_cast<int>(m_Children.size());
    const int fixed = std::max(1, constraintCount);
    // k cells take k * cell + (k - 1) * gap, so one extra gap makes the division exact: 320 wide
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The result is at least 1, which keeps
    // CeilDiv's divisor valid.
    auto fitting = [](float space, float cell, float gap) {
        // A small tolerance so that a group sized for exactly k cells holds k.
        return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / std::max(cell + gap, 0.001f))));
    };
    if (n == 0) {
        columns = rows = 0;
        return;
    }
    switch (constraint) {
        case Constraint::FixedColumnCount:
            // Capped at the child count so that alignment uses the occupied width: 2 children with
            // a count of 5 make 2 columns, not 5.
            columns = std::min(fixed, n);
            rows = CeilDiv(n, fixed);
            return;
        case Constraint::FixedRowCount:
            rows = std::min(fixed, n);
            columns = CeilDiv(n, fixed);
            return;
        case Constraint::Flexible:
            if (startAxis == Axis::Horizontal) {
                columns = std::min(fitting(inner.x, cellSize.x, spacing.x), n);
                rows = CeilDiv(n, columns);
            } else {
                rows = std::min(fitting(inner.y, cellSize.y, spacing.y), n);
                columns = CeilDiv(n, rows);
            }
            return;
    }
}

Vector2 GridLayoutGroup::Arrange(Vector2 inner, bool place) {
    int columns = 0, rows = 0;
    GridSize(inner, columns, rows);
    // An empty group stops here, before the gap count would become -1.
    if (columns == 0) return Vector2(0.0f);
    const Vector2 block(static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
    if (!place) return block;

    const Vector2 align = AnchorFraction(childAlignment);
    // Shares out the space left around the block: 30 units spare at a fraction of 0.5 shift it by
    // 15.
    const Vector2 start(static_cast<float>(padding.left) + (inner.x - block.x) * align.x,
                        static_cast<float>(padding.top) + (inner.y - block.y) * align.y);
    for (size_t i = 0; i < m_Children.size(); ++i) {
        const int index = static_cast<int>(i);
        // Filling by columns swaps the roles: with 3 rows, index 4 lands in column 1, row 1.
        const int column = startAxis == Axis::Horizontal ? index % columns : index / rows;
        const int row = startAxis == Axis::Horizontal ? index / columns : index % rows;
        const Vector2 offset =
            start + Vector2(static_cast<float>(column), static_cast<float>(row)) * (cellSize + spacing);
        Place(*m_Children[i], offset, cellSize);
    }
    return block;
}

}  // namespace trilane
