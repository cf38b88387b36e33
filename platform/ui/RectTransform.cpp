/*
 * Works out where a UI object lies in canvas space by walking up to its outermost canvas and
 * composing frames back down. FrameOf does the walk and ChildFrame a single step of it; the
 * queries each read one part of the resulting frame. The two setters measure the current result
 * and add the difference to the plain fields, leaving the anchors alone.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace trilane {
namespace {

// Deeper trees than this are a scene mistake; they are laid out as if outside any canvas.
constexpr int k_MaxDepth = 64;

// The local rectangle starts at minus half the size, so its lower-left corner maps to the canvas
// origin: for 800 by 600 the pivot is (400, 300) and 400 + 1 * -400 = 0.
RectTransform::Frame CanvasFrame(const Canvas& canvas) {
    const Vector2 size = canvas.size();
    RectTransform::Frame f;
    f.pivot = size * 0.5f;
    f.scale = Vector2(1.0f);
    f.local = Rect(-size * 0.5f, size);
    f.screen = canvas.screenRect();
    return f;
}

float SafeDivide(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

}  // namespace

void RectTransform::Fields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
    v("coversScreen", coversScreen);
}

Rect RectTransform::Frame::World() const {
    if (coversScreen) return screen;
    const Vector2 a = ToCanvas(local.min());
    const Vector2 b = ToCanvas(local.max());
    // A negative scale swaps the corners, so they are sorted again: pivot 100, scale -1 and local
    // 0..50 give 100 and 50, hence a minimum of 50 and a width of 50.
    const Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    return Rect(lo, hi - lo);
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;
    const Rect& p = parent.local;
    const Vector2 refMin = p.min() + rt->anchorMin * p.size();
    const Vector2 refMax = p.min() + rt->anchorMax * p.size();
    // With a parent 200 wide (local -100..100), anchors 0 and 1 and sizeDelta -20, the width is
    // 200 - 20 = 180.
    const Vector2 size = (refMax - refMin) + rt->sizeDelta;
    const Vector2 pivotInParent = refMin + (refMax - refMin) * rt->pivot + rt->anchoredPosition;
    const Vector3 s = child.transform()->localScale();
    Frame f;
    // The parent's scale moves this pivot; the child's own scale does not, and only enters the
    // frame below.
    f.pivot = parent.ToCanvas(pivotInParent);
    f.scale = parent.scale * Vector2(s.x, s.y);
    f.local = Rect(-rt->pivot * size, size);
    f.screen = parent.screen;
    f.coversScreen = rt->coversScreen;
    return f;
}

RectTransform::Frame RectTransform::FrameOf(const GameObject& object) {
    // Path from the object up to its root, without allocating; the outermost canvas on it is the
    // root the frames are computed from.
    const GameObject* path[k_MaxDepth];
    int depth = 0;
    int canvasAt = -1;
    for (const GameObject* g = &object; g; g = g->parent()) {
        if (depth == k_MaxDepth) {
            Debug::LogError("RectTransform: \"" + object.name() +
                            "\" lies more than 64 levels deep; treating it as "
                            "outside any canvas");
            return Frame{};
        }
        // Overwritten by each canvas met higher up, so a nested canvas ends up laid out like any
        // other child.
        if (g->GetComponent<Canvas>()) canvasAt = depth;
        path[depth++] = g;
    }
    if (canvasAt < 0) return Frame{};
    Frame f = CanvasFrame(*path[canvasAt]->GetComponent<Canvas>());
    for (int i = canvasAt - 1; i >= 0; --i) f = ChildFrame(f, *path[i]);
    return f;
}

Rect RectTransform::rect() const { return FrameOf(*gameObject()).local; }

Rect RectTransform::worldRect() const { return FrameOf(*gameObject()).World(); }

Vector2 RectTransform::position() const { return FrameOf(*gameObject()).pivot; }

void RectTransform::SetPosition(Vector2 canvasPoint) {
    // A root canvas covers the screen and cannot be moved.
    GameObject* parent = gameObject()->parent();
    if (!parent || canvas() == nullptr || gameObject()->GetComponent<Canvas>() == canvas()) return;
    const Frame pf = FrameOf(*parent);
    const Vector2 now = ChildFrame(pf, *gameObject()).pivot;
    const Vector2 delta = canvasPoint - now;
    // anchoredPosition is in the parent's units: under a parent scale of 2, a canvas move of 10
    // adds 5. A zero scale adds nothing instead of dividing by zero.
    anchoredPosition += Vector2(SafeDivide(delta.x, pf.scale.x), SafeDivide(delta.y, pf.scale.y));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float now = rect().size()[i];
    // Size is anchor distance plus sizeDelta, so adding the shortfall is enough: going from 180 to
    // 150 turns a sizeDelta of -20 into -50.
    sizeDelta[i] += size - now;
}

Canvas* RectTransform::canvas() const {
    Canvas* outermost = nullptr;
    for (const GameObject* g = gameObject(); g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>()) outermost = c;
    return outermost;
}

}  // namespace trilane
