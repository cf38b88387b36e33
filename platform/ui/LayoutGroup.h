#pragma once
// Base of the components that place their children's rectangles (VerticalLayoutGroup,
// GridLayoutGroup). Only active children with a RectTransform take part, in sibling order; a
// placed child gets its anchors at the group's upper-left corner.
//
// Layout runs in LateUpdate only when SetDirty() was called or the children changed: added,
// removed, reordered, shown, hidden, or their rectangle fields edited (a hash over the direct
// children, compared each frame without allocating). A new text in a child that is sized by its
// text needs SetDirty(). Rebuild() lays out at once, for code that reads positions in the frame
// it built a list.
// resizeToContents grows or shrinks the group's own rectangle along its flow so that it just
// holds the children: set it on a scroll view's content.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace trilane {

class RectTransform;

class LayoutGroup : public Component {
public:
    RectOffset padding;                                 // canvas units inside the group's edges
    TextAnchor childAlignment = TextAnchor::UpperLeft;  // where the block of children sits
    bool resizeToContents = false;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override { m_Dirty = true; }
    void LateUpdate() override;

    void SetDirty() { m_Dirty = true; }
    // Room to place count children without allocating, for a group that gains them during play.
    void ReserveChildren(size_t count) { m_Children.reserve(count); }
    void Rebuild();
    // Size the children ask for, padding included, in canvas units.
    Vector2 preferredSize();

    // Size a child asks for: a Text's preferred size, a layout group's preferred size, or else
    // its current rectangle.
    static Vector2 PreferredSizeOf(RectTransform& child);

protected:
    // Places the children in m_Children inside `inner` (size of the group minus padding) and
    // returns the size of the block they take, padding excluded.
    virtual Vector2 Arrange(Vector2 inner, bool place) = 0;
    // Axis resizeToContents changes: 0 width, 1 height.
    virtual int flowAxis() const { return 1; }
    // Puts a child at an offset from the group's upper-left corner (y downwards) with a size.
    void Place(RectTransform& child, Vector2 offsetFromTopLeft, Vector2 size);

    std::vector<RectTransform*> m_Children;  // filled by Rebuild; capacity is kept

private:
    void CollectChildren();
    uint64_t Signature() const;

    bool m_Dirty = true;
    uint64_t m_Signature = 0;
};

}  // namespace trilane
