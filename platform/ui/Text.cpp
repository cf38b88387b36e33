/*
 * Measures strings for layout through one function pointer shared by all Text objects, with a
 * fixed-ratio estimate as the default.
 */
#include "platform/ui/Text.h"

#include "platform/core/Utf8.h"

namespace trilane {
namespace {
Text::Measure s_Measure = &Text::DefaultMeasure;
}  // namespace

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text);
    v("fontSize", fontSize);
    v("lineSpacing", lineSpacing);
    v("alignment", alignment);
    v("shadowColor", shadowColor);
    v("shadowOffset", shadowOffset);
    v("outlineColor", outlineColor);
    v("outlineWidth", outlineWidth);
}

Vector2 Text::preferredSize() const { return s_Measure(text, fontSize, lineSpacing); }

void Text::SetMeasure(Measure measure) { s_Measure = measure ? measure : &Text::DefaultMeasure; }

// At font size 20 and spacing 1, "abc" over "de" gives 3 * 10 = 30 wide and 2 * 20 = 40 high. An
// empty string still counts as one line: 0 wide, 20 high.
Vector2 Text::DefaultMeasure(std::string_view text, int fontSize, float lineSpacing) {
    if (fontSize <= 0) return Vector2(0.0f);
    const float advance = 0.5f * static_cast<float>(fontSize);
    size_t widest = 0, current = 0, lines = 1;
    for (size_t at = 0; at < text.size();) {
        // Next moves at past the code point it decodes, which is why the loop has no increment.
        const char32_t cp = Utf8::Next(text, at);
        if (cp == U'\n') {
            ++lines;
            current = 0;
            continue;
        }
        if (++current > widest) widest = current;
    }
    return Vector2(advance * static_cast<float>(widest),
                   static_cast<float>(fontSize) * lineSpacing * static_cast<float>(lines));
}

}  // namespace trilane
