#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"

namespace trilane {
namespace {

// Enabled canvases, in the order they were enabled. Entries leave in OnDisable, which the engine
// calls before any enabled component is destroyed, so no entry outlives its canvas.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
std::vector<Canvas*>& Sorted() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t s_NextEnableOrder = 1;

}  // namespace

// Where the canvas lies on the current screen, worked out afresh on each query (a few
// arithmetic steps), so that a resized window or a turned phone needs no notice.
struct Canvas::Layout {
    Rect frame;          // screen pixels, before the top strip is left out
    float scale = 1.0f;  // screen pixels per canvas unit
    float topInset = 0;  // canvas units left out at the top
};

void Canvas::Fields(FieldVisitor& v) {
    v("sortingOrder", sortingOrder);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("widestAspect", widestAspect);
    v("tallScreenTopInset", tallScreenTopInset);
}

void Canvas::Awake() {
    if (!(referenceResolution.x >= 1.0f && referenceResolution.y >= 1.0f)) {
        Debug::LogError("Canvas \"" + name() + "\": reference resolution " + std::to_string(referenceResolution.x) +
                        "x" + std::to_string(referenceResolution.y) + " is not a size; using 1080x1920");
        referenceResolution = Vector2(k_CanvasWidth, k_CanvasHeight);
    }
    if (!(widestAspect > 0.0f && std::isfinite(widestAspect))) {
        Debug::LogError("Canvas \"" + name() + "\": widest aspect " + std::to_string(widestAspect) +
                        " is not a shape; using 9:16");
        widestAspect = 9.0f / 16.0f;
    }
    if (!(tallScreenTopInset >= 0.0f && std::isfinite(tallScreenTopInset))) {
        Debug::LogError("Canvas \"" + name() + "\": top inset " + std::to_string(tallScreenTopInset) +
                        " is not a length; using 0");
        tallScreenTopInset = 0.0f;
    }
    // Layout and UI::RectOf expect every UI object, the canvas included, to carry a rectangle.
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    m_EnableOrder = s_NextEnableOrder++;
    Enabled().push_back(this);
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

Canvas::Layout Canvas::ComputeLayout() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Layout l;
    const float aspect = widestAspect > 0.0f && std::isfinite(widestAspect) ? widestAspect : 9.0f / 16.0f;
    const float frameWidth = std::min(w, h * aspect);
    // A whole-pixel origin keeps the edges of panels and glyphs on pixel boundaries.
    l.frame = Rect(std::floor((w - frameWidth) * 0.5f), 0.0f, frameWidth, h);
    const float rw = referenceResolution.x >= 1.0f ? referenceResolution.x : k_CanvasWidth;
    const float rh = referenceResolution.y >= 1.0f ? referenceResolution.y : k_CanvasHeight;
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    const float logScale = std::log2(frameWidth / rw) * (1.0f - match) + std::log2(h / rh) * match;
    const float s = std::exp2(logScale);
    l.scale = s > 0.0f && std::isfinite(s) ? s : 1.0f;
    // Tolerance for screens whose pixel counts round the shape down a little (1080x2279).
    const bool tall = h >= frameWidth * k_TallScreenAspect - 1.0f;
    const float canvasHeight = h / l.scale;
    // The strip never takes more than half the screen, whatever the inset says.
    if (tall && tallScreenTopInset > 0.0f) l.topInset = std::min(tallScreenTopInset, canvasHeight * 0.5f);
    return l;
}

float Canvas::scaleFactor() const { return ComputeLayout().scale; }

Rect Canvas::pixelRect() const {
    const Layout l = ComputeLayout();
    return Rect(l.frame.x, l.frame.y, l.frame.width, l.frame.height - l.topInset * l.scale);
}

Vector2 Canvas::size() const {
    const Layout l = ComputeLayout();
    return Vector2(l.frame.width / l.scale, l.frame.height / l.scale - l.topInset);
}

Rect Canvas::screenRect() const {
    const Layout l = ComputeLayout();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return Rect(-l.frame.min() / l.scale, screen / l.scale);
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPixels) const {
    const Layout l = ComputeLayout();
    return (screenPixels - l.frame.min()) / l.scale;
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
    const Layout l = ComputeLayout();
    return l.frame.min() + canvasPoint * l.scale;
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

const std::vector<Canvas*>& Canvas::SortedRootCanvases() {
    std::vector<Canvas*>& out = Sorted();
    out.clear();
    for (Canvas* c : Enabled())
        if (c->isRootCanvas()) out.push_back(c);
    // Insertion sort: stable, in place, and the list is a handful of screens.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        auto below = [c](const Canvas* other) {
            return other->sortingOrder > c->sortingOrder ||
                   (other->sortingOrder == c->sortingOrder && other->m_EnableOrder > c->m_EnableOrder);
        };
        while (j > 0 && below(out[j - 1])) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = c;
    }
    return out;
}

}  // namespace trilane
