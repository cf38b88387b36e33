#pragma once
// Places the children in cells of cellSize, row by row (startAxis Horizontal) or column by
// column (Vertical), `spacing` apart. The number of columns follows the group's width
// (Flexible) or is fixed (FixedColumnCount); FixedRowCount fixes the rows instead and makes the
// grid grow sideways (resizeToContents then changes the width). The block of cells is placed
// inside the group by childAlignment.
#include "platform/ui/LayoutGroup.h"

namespace trilane {

class GridLayoutGroup final : public LayoutGroup {
    TRILANE_COMPONENT(GridLayoutGroup)
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};  // canvas units
    Vector2 spacing{0.0f, 0.0f};       // canvas units between cells
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns or rows for the fixed constraints; at least 1

    void Fields(FieldVisitor& v) override;
    void Awake() override;

    // Columns and rows the current children take.
    void GridSize(Vector2 inner, int& columns, int& rows) const;

protected:
    Vector2 Arrange(Vector2 inner, bool place) override;
    int flowAxis() const override { return constraint == Constraint::FixedRowCount ? 0 : 1; }
};

}  // namespace trilane
