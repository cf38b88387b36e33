#pragma once
// The 2D pass: turns the active canvases into a UiDrawList, bottom canvas first (sortingOrder,
// then enable order, as hit testing sees them) and, within a canvas, parents before children and
// earlier siblings before later ones. Canvas units become screen pixels as each root canvas
// places its frame on the screen (Canvas::CanvasToScreen).
//
// Drawn: Images (the sprite's texture, or a flat rectangle in `color`; Filled images show their
// fill fraction from the left; preserveAspect fits the sprite; Sliced and Tiled draw as Simple,
// since sprites carry no borders), Texts (glyphs from the Font,
// aligned and wrapped inside their rectangle; boxes when the font is missing), the caret of the
// focused InputField, the state tint of a Selectable's target graphic (normal, pressed,
// disabled), CanvasGroup alpha, and RectMask2D clipping (as batch clip rectangles, which the GL
// side turns into scissor tests). Sliders and scroll views are drawn through their Images: the
// widgets place their fill, handle and content rectangles themselves.
//
// Reads the scene and changes nothing in it. Main thread only. No allocation once the draw list
// has grown to the screen's size.
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace trilane {

class Font;
class GameObject;
class Image;
class Text;

class UiRenderer {
public:
    // Rebuilds list from the current scene with font (which may be unloaded: boxes then).
    static void Build(UiDrawList& list, const Font& font);

private:
    struct Walk;
    static void DrawTree(Walk& w, const GameObject& go, const RectTransform::Frame& frame, float alpha,
                         const Rect* clip);
    static void DrawImage(Walk& w, const Image& image, const RectTransform::Frame& frame, float alpha,
                          const Rect* clip);
    static void DrawText(Walk& w, const Text& text, const RectTransform::Frame& frame, float alpha, const Rect* clip);
};

}  // namespace trilane
