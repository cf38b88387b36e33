/*
 * Drives layout for groups whose subclasses supply Arrange. Each LateUpdate compares a hash of the
 * group's size and its children's rectangles with the one stored by the last Rebuild, and rebuilds
 * on a difference or when marked dirty. Rebuild collects the children, optionally resizes the
 * group, then places them. Measuring uses the same Arrange with placing turned off.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/Bits.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace trilane {
namespace {

// Each step multiplies after the xor, so the order of values matters and swapping two children
// changes the hash.
void Mix(uint64_t& h, uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;  // FNV-1a prime
}
void Mix(uint64_t& h, float v) { Mix(h, static_cast<uint64_t>(FloatBits(v))); }
void Mix(uint64_t& h, Vector2 v) {
    Mix(h, v.x);
    Mix(h, v.y);
}

}  // namespace

void LayoutGroup::Fields(FieldVisitor& v) {
    v("padding", padding);
    v("childAlignment", childAlignment);
    v("resizeToContents", resizeToContents);
}

void LayoutGroup::LateUpdate() {
    if (m_Dirty || Signature() != m_Signature) Rebuild();
}

void LayoutGroup::CollectChildren() {
    m_Children.clear();
    const GameObject* go = gameObject();
    for (size_t i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->child(i);
        // Inactive children take no space, so the others close up.
        if (!child->activeSelf()) continue;
        if (RectTransform* rt = child->GetComponent<RectTransform>()) m_Children.push_back(rt);
    }
}

void LayoutGroup::Rebuild() {
    m_Dirty = false;
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    CollectChildren();
    const Vector2 pad(static_cast<float>(padding.horizontal()), static_cast<float>(padding.vertical()));
    if (resizeToContents) {
        const int axis = flowAxis();
        // Measures first, then resizes along the flow axis only. The other axis stays as it is,
        // since the arrangement may depend on it.
        const Vector2 block = Arrange(own->rect().size() - pad, false);
        own->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                       block[axis] + pad[axis]);
    }
    // Reads the rectangle again, because the resize above may have changed it.
    Arrange(own->rect().size() - pad, true);
    // Taken after placing, since Place changes values that are hashed; an earlier hash would
    // differ on the next frame and cause another rebuild.
    m_Signature = Signature();
}

// Refills m_Children but moves nothing, so a parent group can ask before this one has been
// rebuilt.
Vector2 LayoutGroup::preferredSize() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return Vector2(0.0f);
    CollectChildren();
    const Vector2 pad(static_cast<float>(padding.horizontal()), static_cast<float>(padding.vertical()));
    return Arrange(own->rect().size() - pad, false) + pad;
}

// An enabled Text decides first, then an enabled nested group, which recurses through
// preferredSize; otherwise the current rectangle counts.
Vector2 LayoutGroup::PreferredSizeOf(RectTransform& child) {
    if (const Text* t = child.GetComponent<Text>(); t && t->enabled()) return t->preferredSize();
    if (LayoutGroup* g = child.GetComponent<LayoutGroup>(); g && g->enabled()) {
        // A nested group sizes itself from its own children; its current size stands for the
        // axis it does not flow along.
        Vector2 size = child.rect().size();
        const int axis = g->flowAxis();
        size[axis] = g->preferredSize()[axis];
        return size;
    }
    return child.rect().size();
}

// offset runs right and down from the parent's top-left corner. With both anchors on that corner,
// sizeDelta is the child's full size.
void LayoutGroup::Place(RectTransform& child, Vector2 offset, Vector2 size) {
    child.anchorMin = child.anchorMax = Vector2(0.0f, 1.0f);
    child.sizeDelta = size;
    // Moves from the child's top-left corner to its pivot and flips y: offset (10, 20), size (100,
    // 50) and a centred pivot give (60, -45).
    child.anchoredPosition = Vector2(offset.x + child.pivot.x * size.x, -offset.y - (1.0f - child.pivot.y) * size.y);
}

uint64_t LayoutGroup::Signature() const {
    uint64_t h = 14695981039346656037ull;  // FNV-1a offset basis
    if (const RectTransform* own = GetComponent<RectTransform>()) Mix(h, own->rect().size());
    const GameObject* go = gameObject();
    for (size_t i = 0; i < go->childCount(); ++i) {
        const GameObject* child = go->child(i);
        // Hashing the address notices a child that was replaced or reordered even if its rectangle
        // is identical.
        Mix(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(child)));
        Mix(h, static_cast<uint64_t>(child->activeSelf()));
        if (const RectTransform* rt = child->GetComponent<RectTransform>()) {
            Mix(h, rt->anchorMin);
            Mix(h, rt->anchorMax);
            Mix(h, rt->pivot);
            Mix(h, rt->anchoredPosition);
            Mix(h, rt->sizeDelta);
        }
    }
    return h;
}

}  // namespace trilane
