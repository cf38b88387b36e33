/*
 * Walks every root canvas in sorted order and turns its object tree into quads in a UiDrawList.
 * Build sets up the shared state for the walk, and DrawTree passes frame, alpha and clip down by
 * recursion, so a child inherits what its ancestors narrowed or faded. Each object emits its
 * image, then its text, then its children, and that order alone decides what covers what.
 * Positions are converted from canvas units to screen pixels just before a quad is added.
 */
#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace trilane {

// State shared by one Build call. It holds references to the caller's list and font, and scale and
// origin are replaced for each canvas, so they are valid only for the tree being drawn.
struct UiRenderer::Walk {
    UiDrawList& list;
    const Font& font;
    float scale = 1;       // screen pixels per canvas unit
    Vector2 origin{0.0f};  // screen pixels of the canvas's origin
    const Text* caretText = nullptr;
};

namespace {

const Vector4 k_WholeTexture{0, 0, 1, 1};
// A named null pointer, so that the choice between it and a real texture can bind to a reference
// without copying a shared_ptr.
const std::shared_ptr<Texture> k_NoTexture;

constexpr int k_DiscSize = 128;

// A white disc with a soft one-texel rim, made once: its quarters are the corners of every
// rounded rectangle, its middle row and column their edges, so a rounded panel is nine quads of
// one texture and shares the batch of the panels around it.
const std::shared_ptr<Texture>& Disc() {
    static const std::shared_ptr<Texture> disc = [] {
        auto t = Texture::Create("Rounded corner", k_DiscSize, k_DiscSize, Color(1.0f));
        const float r = k_DiscSize * 0.5f;
        for (int y = 0; y < k_DiscSize; ++y)
            for (int x = 0; x < k_DiscSize; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
                // Coverage falls from 1 to 0 between 62.5 and 63.5 texels from the centre (r is
                // 64), which leaves the outermost texels transparent. Only the alpha byte is
                // written; the colour stays white so that the vertex colour tints it.
                const float coverage = Mathf::Clamp01(r - 1.0f - std::sqrt(dx * dx + dy * dy) + 0.5f);
                t->pixels[(static_cast<size_t>(y) * k_DiscSize + static_cast<size_t>(x)) * 4 + 3] =
                    static_cast<uint8_t>(std::lround(coverage * 255.0f));
            }
        return t;
    }();
    return disc;
}

// r with corners of radius pixels: corners from the disc's quarters, edges from its middle.
void AddRounded(UiDrawList& list, const Rect& r, float radius, const Color& color, const Rect* clip) {
    // Corners may take at most half the shorter side, or they would overlap. A 100x40 rectangle
    // with radius 30 gets k = 20; its middle row then has no height and AddQuad drops it.
    const float k = std::min(radius, std::min(r.width, r.height) * 0.5f);
    const float xs[4] = {r.x, r.x + k, r.xMax() - k, r.xMax()};
    const float ys[4] = {r.yMax(), r.yMax() - k, r.y + k, r.y};  // top down
    // The repeated 0.5 makes the middle row and column sample a single line through the disc's
    // centre, so edges stretch without distortion.
    const float us[4] = {0.0f, 0.5f, 0.5f, 1.0f};                // v runs the same way from the top
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            list.AddQuad(Rect(xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]),
                         Vector4(us[col], us[row], us[col + 1], us[row + 1]), color, Disc(), clip);
}

Rect ToPixels(const Rect& r, float scale, Vector2 origin) { return Rect(origin + r.min() * scale, r.size() * scale); }

// The tint a control puts on the graphic it targets (on the graphic's object or its parent's).
Color TintOf(const Graphic& g) {
    for (const GameObject* o = g.gameObject(); o; o = o->parent()) {
        if (const Selectable* s = o->GetComponent<Selectable>(); s && s->enabled() && s->targetGraphic.get() == &g)
            return s->CurrentTint();
        if (o != g.gameObject()) break;
    }
    return Color(1.0f);
}

}  // namespace

void UiRenderer::Build(UiDrawList& list, const Font& font) {
    // Texts are matched to the caret by address further down, so at most one text shows it, and
    // none does while the focused field is not interactable.
    list.Clear();
    Walk w{list, font};
    const InputField* focused = EventSystem::focused();
    w.caretText = focused && focused->IsInteractable() ? focused->textComponent.get() : nullptr;
    for (const Canvas* canvas : Canvas::SortedRootCanvases()) {
        w.scale = canvas->scaleFactor();
        w.origin = canvas->pixelRect().min();
        DrawTree(w, *canvas->gameObject(), RectTransform::FrameOf(*canvas->gameObject()), 1.0f, nullptr);
    }
}

void UiRenderer::DrawTree(Walk& w, const GameObject& go, const RectTransform::Frame& frame, float alpha,
                          const Rect* clip) {
    if (!go.activeSelf()) return;
    // Group alphas multiply on the way down: 0.5 inside 0.5 draws at 0.25. ignoreParentGroups
    // starts again from 1.
    if (const CanvasGroup* g = go.GetComponent<CanvasGroup>(); g && g->enabled())
        alpha = (g->ignoreParentGroups ? 1.0f : alpha) * Mathf::Clamp01(g->alpha);
    if (alpha <= 0) return;
    // Lives in this call's stack frame because clip may point at it; the children are drawn before
    // the call returns, and AddQuad copies the rectangle into its batch.
    Rect masked;
    if (const RectMask2D* m = go.GetComponent<RectMask2D>(); m && m->enabled()) {
        const Rect own = ToPixels(frame.World(), w.scale, w.origin);
        // Nested masks can only shrink the visible area. The mask also clips the image and text on
        // its own object, since clip is replaced before they are drawn.
        masked = clip ? Rect::Intersect(*clip, own) : own;
        clip = &masked;
        if (masked.width <= 0 || masked.height <= 0) return;
    }
    if (const Image* image = go.GetComponent<Image>(); image && image->enabled())
        DrawImage(w, *image, frame, alpha, clip);
    if (const Text* text = go.GetComponent<Text>(); text && text->enabled()) DrawText(w, *text, frame, alpha, clip);
    for (size_t i = 0; i < go.childCount(); ++i) {
        const GameObject& child = *go.child(i);
        if (child.activeSelf()) DrawTree(w, child, RectTransform::ChildFrame(frame, child), alpha, clip);
    }
}

void UiRenderer::DrawImage(Walk& w, const Image& image, const RectTransform::Frame& frame, float alpha,
                           const Rect* clip) {
    Color color = image.color * TintOf(image);
    color.a *= alpha;
    Rect r = ToPixels(frame.World(), w.scale, w.origin);
    const Sprite* sprite = image.sprite.get();
    const bool textured = sprite && sprite->texture && sprite->texture->isValid();
    const std::shared_ptr<Texture>& texture = textured ? sprite->texture : k_NoTexture;
    const Vector2 spriteSize = sprite ? sprite->size() : Vector2(0.0f);
    // Fits the sprite inside the rectangle around the same centre. A 200x100 sprite in a 100x100
    // box has aspect 2, so width is min(100, 200) = 100 and height 50.
    if (image.preserveAspect && spriteSize.x > 0 && spriteSize.y > 0 && r.height > 0) {
        const float aspect = spriteSize.x / spriteSize.y;
        const Vector2 c = r.center();
        const float width = std::min(r.width, r.height * aspect);
        const float height = width / aspect;
        r = Rect(c.x - width * 0.5f, c.y - height * 0.5f, width, height);
    }
    // The sprite's rectangle of its texture (an atlas cell), as u0, v0, u1, v1.
    const Vector4 cell = textured ? sprite->uvRect() : Vector4(0, 0, 1, 1);
    // uvRect gives a corner and a size, while AddQuad wants two corners.
    Vector4 uv(cell.x, cell.y, cell.x + cell.z, cell.y + cell.w);
    // Width and texture range shrink together, so a fill of 0.25 shows the left quarter of the
    // sprite unstretched. This follows the aspect fit, so the fraction is of the fitted width.
    if (image.type == Image::Type::Filled) {
        r.width *= image.fill();
        uv.z = uv.x + cell.z * image.fill();
    }
    const float radius = image.cornerRadius * w.scale * std::fabs(frame.scale.y);
    // Only flat images are rounded, because AddRounded uses the disc as its texture. Filled ones
    // keep square corners, and a radius under half a pixel is not worth nine quads.
    if (!textured && radius >= 0.5f && image.type != Image::Type::Filled)
        AddRounded(w.list, r, radius, color, clip);
    else
        w.list.AddQuad(r, uv, color, texture, clip);
}

void UiRenderer::DrawText(Walk& w, const Text& text, const RectTransform::Frame& frame, float alpha, const Rect* clip) {
    const bool caret = &text == w.caretText && std::fmod(Time::unscaledTime(), 1.0f) < 0.5f;
    // An empty text goes on when it has the caret, which blinks on for the first half of each
    // second.
    if (text.text.empty() && !caret) return;
    Color color = text.color * TintOf(text);
    color.a *= alpha;
    const Rect box = ToPixels(frame.World(), w.scale, w.origin);
    const float size = static_cast<float>(text.fontSize) * w.scale * std::fabs(frame.scale.y);
    if (size <= 0.5f) return;
    const float lineHeight = size * text.lineSpacing;
    const Font& font = w.font;
    const std::string_view s = text.text;

    // Counts the lines before drawing, since the block's height decides where the first one
    // starts. drawGlyphs calls NextLine with the same size and width, so it breaks the text at the
    // same places. An empty string still counts as one line.
    int lines = 0;
    for (size_t at = 0;;) {
        const Font::Line line = font.NextLine(s, at, size, box.width);
        ++lines;
        if (line.next >= s.size()) break;
        at = line.next;
    }
    const Vector2 align = AnchorFraction(text.alignment);
    const float blockHeight = lineHeight * static_cast<float>(lines);
    // align.y is the share of free height above the block: a 40 pixel block in a 100 pixel box,
    // centred, starts 30 below the top. A block taller than the box makes the free height negative
    // and sticks out evenly when centred.
    const float top = box.yMax() - (box.height - blockHeight) * align.y;
    // Extra line spacing is split above and below the glyphs: size 20 with lineSpacing 1.5 lowers
    // the baseline by 5.
    const float ascent = font.Ascent(size) + (lineHeight - size) * 0.5f;
    const std::shared_ptr<Texture>& atlas = font.isLoaded() ? font.atlas() : k_NoTexture;
    // Declared outside the lambda because the caret reads where the last pass ended.
    float penX = box.x, baseline = top - ascent;
    // The shadow goes under every glyph first, so no glyph's shadow falls over its neighbour.
    const auto drawGlyphs = [&](Vector2 offset, const Color& tint) {
        size_t at = 0;
        for (int i = 0; i < lines; ++i) {
            const Font::Line line = font.NextLine(s, at, size, box.width);
            // Whole pixels keep the glyphs as sharp as the atlas allows.
            penX = std::round(box.x + (box.width - line.width) * align.x + offset.x);
            baseline = std::round(top - ascent - lineHeight * static_cast<float>(i) + offset.y);
            for (size_t k = line.begin; k < line.end;) {
                const char32_t c = Utf8::Next(s, k);
                const float advance = font.Advance(c, size);
                Font::GlyphQuad q;
                if (font.Quad(c, size, q)) {
                    // Glyph quads are relative to the pen on the baseline.
                    w.list.AddQuad(Rect(penX + q.x0, baseline + q.y0, q.x1 - q.x0, q.y1 - q.y0),
                                   Vector4(q.u0, q.v0, q.u1, q.v1), tint, atlas, clip);
                } else if (!font.isLoaded() && c != U' ') {
                    Color boxColor = tint;
                    boxColor.a *= 0.6f;
                    w.list.AddQuad(Rect(penX + advance * 0.1f, baseline, advance * 0.8f, size * 0.6f), k_WholeTexture,
                                   boxColor, k_NoTexture, clip);
                }
                penX += advance;
            }
            at = line.next;
        }
    };
    const float unit = w.scale * std::fabs(frame.scale.y);
    if (text.shadowColor.a > 0) {
        Color shadow = text.shadowColor;
        // Multiplied by the text's final alpha, so the shadow fades along with its text.
        shadow.a *= color.a;
        drawGlyphs(Vector2(text.shadowOffset.x * unit, text.shadowOffset.y * unit), shadow);
    }
    if (const float width = text.outlineWidth * unit; text.outlineColor.a > 0 && width >= 0.5f) {
        Color outline = text.outlineColor;
        outline.a *= color.a;
        // Eight copies around the glyph: at the sizes the HUD uses that reads as a solid rim.
        const float d = width * 0.7071f;
        const Vector2 around[8] = {{width, 0}, {-width, 0}, {0, width}, {0, -width},
                                   {d, d},     {-d, d},     {d, -d},    {-d, -d}};
        for (const Vector2& offset : around) drawGlyphs(offset, outline);
    }
    // Must be the last pass: it covers shadow and outline, and its zero offset leaves penX and
    // baseline at the true end of the text for the caret.
    drawGlyphs(Vector2(0, 0), color);
    if (caret) {
        // Size 20 gives 1.6, rounded to 2 pixels. The bar reaches from 4 below the baseline to 16
        // above it.
        const float width = std::max(1.0f, std::round(size * 0.08f));
        w.list.AddQuad(Rect(penX + width * 0.5f, baseline - size * 0.2f, width, size), k_WholeTexture, color,
                       k_NoTexture, clip);
    }
}

}  // namespace trilane
