#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Screen.h"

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

void Canvas::Fields(FieldVisitor& v) {
    v("sortingOrder", sortingOrder);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
}

void Canvas::Awake() {
    if (!(referenceResolution.x >= 1.0f && referenceResolution.y >= 1.0f)) {
        Debug::LogError("Canvas \"" + name() + "\": reference resolution " + std::to_string(referenceResolution.x) +
                        "x" + std::to_string(referenceResolution.y) + " is not a size; using 1080x1920");
        referenceResolution = Vector2(1080, 1920);
    }
    // Layout and UI::RectOf expect every UI object, the canvas included, to carry a rectangle.
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    m_EnableOrder = s_NextEnableOrder++;
    Enabled().push_back(this);
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float rw = referenceResolution.x >= 1.0f ? referenceResolution.x : 1080.0f;
    const float rh = referenceResolution.y >= 1.0f ? referenceResolution.y : 1920.0f;
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    const float logScale = std::log2(w / rw) * (1.0f - match) + std::log2(h / rh) * match;
    const float s = std::exp2(logScale);
    return s > 0.0f && std::isfinite(s) ? s : 1.0f;
}

Vector2 Canvas::size() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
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
