#pragma once
// A string drawn in a rectangle (HUD read-outs, labels, names). Glyphs come with the renderer;
// until then a deterministic measurement hook tells layout how big a string is, so that code
// sizing rows by their text gives the same result on every machine.
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace trilane {

class Text final : public Graphic {
    TRILANE_COMPONENT(Text)
public:
    // Size of a string in canvas units at a font size (canvas units per line before spacing).
    // Must be deterministic and must not allocate; called by layout when it runs.
    using Measure = Vector2 (*)(std::string_view text, int fontSize, float lineSpacing);

    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    std::string text;          // UTF-8; '\n' breaks lines
    int fontSize = 14;         // canvas units
    float lineSpacing = 1.0f;  // multiple of fontSize between baselines
    TextAnchor alignment = TextAnchor::UpperLeft;
    // A drop shadow keeps light text readable over a bright sky; transparent draws none.
    Color shadowColor{0, 0, 0, 0};
    Vector2 shadowOffset{3, -3};  // canvas units, right and down
    // An outline of outlineWidth canvas units around every glyph (under the glyphs, over the
    // shadow) makes digits readable at a glance over any background; transparent draws none.
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0.0f;

    void Fields(FieldVisitor& v) override;

    // Size the current text asks for, through the measurement hook.
    Vector2 preferredSize() const;
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }

    // Replaces the measurement (the renderer installs real font metrics); null restores the
    // default, which counts every code point as half the font size wide and each line as
    // fontSize * lineSpacing high.
    static void SetMeasure(Measure measure);
    static Vector2 DefaultMeasure(std::string_view text, int fontSize, float lineSpacing);
};

}  // namespace trilane
