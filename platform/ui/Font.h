#pragma once
// A TrueType font rasterised once into a glyph atlas, with the metrics that both layout
// (Text::SetMeasure) and drawing use, so what layout measures is what the screen shows.
//
// Sizes: a font size is the height of one line in canvas units (ascent to descent), the same
// unit Text::fontSize uses; lines are fontSize * lineSpacing apart. The atlas holds Basic Latin,
// Latin-1, general punctuation, the euro sign, arrows and a few symbols; other code points draw
// as '?'. Loading reads the file and allocates the atlas; afterwards nothing allocates.
//
// A font that failed to load still answers: it measures like Text::DefaultMeasure and draws
// nothing, and the UI renderer then shows plain boxes in place of glyphs. Main thread only;
// owns its atlas texture (shared with the renderer for upload).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace trilane {

class Font {
public:
    // A glyph placed on a line: a rectangle in the text's units relative to the pen position
    // on the baseline (y up), and its rectangle in the atlas (0..1, top-left origin).
    struct GlyphQuad {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    // One line of a laid-out string: bytes [begin, end) of the text, its width, and where the
    // next line starts (past a break or the spaces a wrap swallowed).
    struct Line {
        size_t begin = 0, end = 0, next = 0;
        float width = 0;
    };

    Font() = default;
    // Rasterises the file at pixelHeight atlas pixels per line. On failure (missing or damaged
    // file) logs an error naming the file and leaves the font unloaded. Code points of the atlas
    // that the font lacks (hearts, arrows, ticks) come from symbolsPath when given; a missing
    // symbols file is logged and they draw as '?'.
    bool Load(const std::string& path, float pixelHeight = 64.0f, const std::string& symbolsPath = {});
    // The interface's way: the display face with its missing symbols from the plain one; when
    // the display face cannot be loaded, an error is logged and the plain face serves alone.
    bool LoadInterface(const std::string& displayPath, const std::string& plainPath);
    bool isLoaded() const { return m_Loaded; }
    const std::string& path() const { return m_Path; }

    // The atlas: white pixels whose alpha is the glyph coverage; null until loaded.
    const std::shared_ptr<Texture>& atlas() const { return m_Atlas; }

    // Horizontal advance of a code point at fontSize (canvas units).
    float Advance(char32_t c, float fontSize) const;
    // Distance from the top of a line to its baseline at fontSize.
    float Ascent(float fontSize) const;
    // The glyph's quad for pen position 0 on the baseline; false for glyphs with no ink.
    bool Quad(char32_t c, float fontSize, GlyphQuad& out) const;
    // The line starting at byte `start`: up to a '\n', or the last word that fits in maxWidth
    // (maxWidth <= 0: no wrapping). A single word wider than maxWidth is broken between
    // characters. Always makes progress.
    Line NextLine(std::string_view text, size_t start, float fontSize, float maxWidth) const;
    // Unwrapped size of a string: the widest line by (lines x fontSize x lineSpacing).
    Vector2 Measure(std::string_view text, float fontSize, float lineSpacing) const;

    // The process-wide interface font (the rounded display face Comfortaa Bold, its missing
    // symbols from DejaVu Sans), loaded on first use. Without the display face it logs an error
    // and falls back to DejaVu Sans alone. SetDefaultPath before that first use points it elsewhere (tests use a
    // missing file).
    static Font& Default();
    static void SetDefaultPath(std::string path);
    // Makes Text measure with this font (null restores Text's default measure) on behalf of
    // owner (a renderer). The font must outlive the installation. UninstallMeasure restores the
    // default only if owner made the latest installation, so a renderer replaced by another
    // does not take the newcomer's measure away.
    static void InstallMeasure(const Font* font, const void* owner = nullptr);
    static void UninstallMeasure(const void* owner);

private:
    struct Glyph {
        char32_t code = 0;
        float advance = 0;                     // atlas pixels
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // atlas pixels around the pen, y down
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    const Glyph* Find(char32_t c) const;
    // Packs the atlas's code points that the font (an stbtt_fontinfo) lacks from the symbols
    // file into the pack (an stbtt_pack_context).
    std::vector<Glyph> PackSymbols(void* packContext, const void* fontInfo, const std::string& symbolsPath) const;
    float Scale(float fontSize) const { return fontSize / m_PixelHeight; }

    std::vector<Glyph> m_Glyphs;  // sorted by code
    const Glyph* m_Fallback = nullptr;
    std::shared_ptr<Texture> m_Atlas;
    std::string m_Path;
    float m_PixelHeight = 64;
    float m_Ascent = 0;  // atlas pixels
    bool m_Loaded = false;
};

}  // namespace trilane
