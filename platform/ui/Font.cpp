/*
 * Turns a TrueType file into one texture of glyphs and a sorted table of their metrics, then
 * answers layout and drawing queries from that table. Load packs the main font, lets PackSymbols
 * fill the gaps from a second file, sorts the glyphs and expands the coverage to RGBA. Advance and
 * Quad look glyphs up through Find, NextLine sums advances, and Measure counts lines. Metrics are
 * kept in atlas pixels and scaled on each query. File-level state holds the default path and the
 * font Text measures with, so SetDefaultPath has to come before the first Default.
 */
#include "platform/ui/Font.h"

// The single-header library is not written for our warning level.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Text.h"

#ifndef TRILANE_FONT_DIR
#define TRILANE_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif
#ifndef TRILANE_DISPLAY_FONT
#define TRILANE_DISPLAY_FONT "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
#endif

namespace trilane {
namespace {

// Code point ranges in the atlas: what the game's texts, names typed by players and the shop's
// prices need.
struct Range {
    char32_t first, last;
};
// Both ends are inclusive and the ranges do not overlap, so a code point gets at most one glyph.
// The range holding '?' has to stay, because Load takes the fallback glyph from it.
constexpr Range k_Ranges[] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x2013, 0x2014}, {0x2018, 0x201E}, {0x2022, 0x2022},
    {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0x2190, 0x2193}, {0x25B6, 0x25B6}, {0x25C0, 0x25C0},
    {0x2605, 0x2606}, {0x2665, 0x2665}, {0x270E, 0x270E}, {0x2713, 0x2717}, {0xFFFD, 0xFFFD},
};
constexpr int k_AtlasSize = 1024;

std::string s_DefaultPath = TRILANE_DISPLAY_FONT;
// Joined by literal concatenation, so TRILANE_FONT_DIR must be defined as a string literal.
const char* const k_SymbolsPath = TRILANE_FONT_DIR "/DejaVuSans.ttf";
// Borrowed, not owned: MeasureWithInstalled dereferences it whenever Text measures.
const Font* s_Measuring = nullptr;
const void* s_MeasureOwner = nullptr;

Vector2 MeasureWithInstalled(std::string_view text, int fontSize, float lineSpacing) {
    if (!s_Measuring || fontSize <= 0) return Text::DefaultMeasure(text, fontSize, lineSpacing);
    return s_Measuring->Measure(text, static_cast<float>(fontSize), lineSpacing);
}

}  // namespace

bool Font::Load(const std::string& path, float pixelHeight, const std::string& symbolsPath) {
    // Cleared before anything can fail, so a failed reload does not answer with the previous
    // font's glyphs. m_Fallback points into m_Glyphs and has to go with them.
    m_Loaded = false;
    m_Path = path;
    m_Glyphs.clear();
    m_Fallback = nullptr;
    std::vector<uint8_t> file;
    if (!FileSystem::ReadBytes(path, file)) {
        Debug::LogError("Font \"" + path + "\" cannot be read; texts are drawn as boxes");
        return false;
    }
    // info keeps a pointer to the bytes in file, so file must stay alive and unchanged until the
    // last glyph lookup below.
    stbtt_fontinfo info;
    if (file.size() < 12 || !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
        Debug::LogError("Font \"" + path + "\" is not a TrueType font; texts are drawn as boxes");
        return false;
    }
    // Heights of 4 or less, and NaN, become 64, which also keeps the divisor in Scale above zero.
    m_PixelHeight = pixelHeight > 4 ? pixelHeight : 64.0f;
    const float scale = stbtt_ScaleForPixelHeight(&info, m_PixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    m_Ascent = static_cast<float>(ascent) * scale;

    std::vector<uint8_t> coverage(static_cast<size_t>(k_AtlasSize) * k_AtlasSize);
    constexpr int k_RangeCount = static_cast<int>(std::size(k_Ranges));
    // ranges stores raw pointers into these inner vectors, so each is sized before its data() is
    // taken and none is resized afterwards.
    std::vector<std::vector<stbtt_packedchar>> packed(k_RangeCount);
    std::vector<stbtt_pack_range> ranges(k_RangeCount);
    for (int i = 0; i < k_RangeCount; ++i) {
        // Inclusive ends need the + 1: 0x2018 to 0x201E gives 7 glyphs.
        const int count = static_cast<int>(k_Ranges[i].last - k_Ranges[i].first) + 1;
        packed[i].resize(static_cast<size_t>(count));
        ranges[i] = stbtt_pack_range{
            m_PixelHeight, static_cast<int>(k_Ranges[i].first), nullptr, count, packed[i].data(), 0, 0};
    }
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows; the 2 pixels of padding keep filtered sampling from
    // picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pack, coverage.data(), k_AtlasSize, k_AtlasSize, 0, 2, nullptr)) {
        Debug::LogError("Font \"" + path + "\": the glyph atlas cannot be made; texts are drawn as boxes");
        return false;
    }
    // Glyphs missing from the font pack as empty boxes; the packer reports 0 if any did not fit.
    if (!stbtt_PackFontRanges(&pack, file.data(), 0, ranges.data(), k_RangeCount))
        Debug::LogWarning("Font \"" + path + "\": some glyphs did not fit the atlas");
    // Must run while the pack is open: the symbols go into the space the main font left over.
    const std::vector<Glyph> symbols = PackSymbols(&pack, &info, symbolsPath);
    stbtt_PackEnd(&pack);

    const float inv = 1.0f / static_cast<float>(k_AtlasSize);
    for (int i = 0; i < k_RangeCount; ++i) {
        for (size_t k = 0; k < packed[i].size(); ++k) {
            const char32_t code = k_Ranges[i].first + static_cast<char32_t>(k);
            // Drops the box of a missing glyph, so that Find reaches the symbol or '?' instead.
            // The two spaces stay regardless, because only their advance matters.
            if (code != 0x20 && code != 0xA0 && stbtt_FindGlyphIndex(&info, static_cast<int>(code)) == 0) continue;
            const stbtt_packedchar& p = packed[i][k];
            m_Glyphs.push_back(Glyph{code, p.xadvance, p.xoff, p.yoff, p.xoff2, p.yoff2, p.x0 * inv, p.y0 * inv,
                                     p.x1 * inv, p.y1 * inv});
        }
    }
    m_Glyphs.insert(m_Glyphs.end(), symbols.begin(), symbols.end());
    // Find does a binary search, so the order by code is required. The fallback is looked up after
    // this, since inserting and sorting move the elements it points to.
    std::sort(m_Glyphs.begin(), m_Glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.code < b.code; });
    m_Fallback = Find(U'?');

    m_Atlas = std::make_shared<Texture>();
    m_Atlas->name = "Font atlas " + path;
    m_Atlas->width = m_Atlas->height = k_AtlasSize;
    m_Atlas->pixels.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        uint8_t* px = &m_Atlas->pixels[i * 4];
        px[0] = px[1] = px[2] = 255;
        px[3] = coverage[i];
    }
    m_Loaded = true;
    return true;
}

// Returns the glyphs for Load to merge. An unreadable file is logged and gives an empty list,
// which leaves the main font usable.
std::vector<Font::Glyph> Font::PackSymbols(void* packContext, const void* fontInfo,
                                           const std::string& symbolsPath) const {
    std::vector<Glyph> glyphs;
    if (symbolsPath.empty()) return glyphs;
    const auto& info = *static_cast<const stbtt_fontinfo*>(fontInfo);
    std::vector<uint8_t> file;
    stbtt_fontinfo symbols;
    if (!FileSystem::ReadBytes(symbolsPath, file) || file.size() < 12 ||
        !stbtt_InitFont(&symbols, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
        Debug::LogError("Font \"" + symbolsPath + "\" cannot be read; symbols the interface font lacks show as '?'");
        return glyphs;
    }
    // A code point qualifies only when the main font lacks it and the symbols font has it, so the
    // merged table gets no duplicates.
    std::vector<int> codes;
    for (const Range& r : k_Ranges)
        for (char32_t c = r.first; c <= r.last; ++c)
            if (c != 0x20 && c != 0xA0 && stbtt_FindGlyphIndex(&info, static_cast<int>(c)) == 0 &&
                stbtt_FindGlyphIndex(&symbols, static_cast<int>(c)) != 0)
                codes.push_back(static_cast<int>(c));
    if (codes.empty()) return glyphs;
    std::vector<stbtt_packedchar> packed(codes.size());
    // With a code list given, the first-code field is ignored. Sharing m_PixelHeight with the main
    // font lets Scale serve both sets.
    stbtt_pack_range range{m_PixelHeight, 0, codes.data(), static_cast<int>(codes.size()), packed.data(), 0, 0};
    auto* pack = static_cast<stbtt_pack_context*>(packContext);
    if (!stbtt_PackFontRanges(pack, file.data(), 0, &range, 1))
        Debug::LogWarning("Font \"" + symbolsPath + "\": some symbols did not fit the atlas");
    const float inv = 1.0f / static_cast<float>(k_AtlasSize);
    for (size_t k = 0; k < codes.size(); ++k) {
        const stbtt_packedchar& p = packed[k];
        glyphs.push_back(Glyph{static_cast<char32_t>(codes[k]), p.xadvance, p.xoff, p.yoff, p.xoff2, p.yoff2,
                               p.x0 * inv, p.y0 * inv, p.x1 * inv, p.y1 * inv});
    }
    return glyphs;
}

// Returns the glyph, else the one for '?', else null. The pointer leads into m_Glyphs and lasts
// until the next Load.
const Font::Glyph* Font::Find(char32_t c) const {
    auto it = std::lower_bound(m_Glyphs.begin(), m_Glyphs.end(), c,
                               [](const Glyph& g, char32_t code) { return g.code < code; });
    if (it != m_Glyphs.end() && it->code == c) return &*it;
    return m_Fallback;
}

float Font::Advance(char32_t c, float fontSize) const {
    // Half the size per character, so 40 gives 20, keeps layout working without a font.
    if (!m_Loaded) return fontSize * 0.5f;
    const Glyph* g = Find(c);
    return g ? g->advance * Scale(fontSize) : fontSize * 0.5f;
}

float Font::Ascent(float fontSize) const { return m_Loaded ? m_Ascent * Scale(fontSize) : fontSize * 0.8f; }

bool Font::Quad(char32_t c, float fontSize, GlyphQuad& out) const {
    const Glyph* g = m_Loaded ? Find(c) : nullptr;
    // A space has an empty box: there is nothing to draw, yet the caller still has to move the pen
    // by Advance.
    if (!g || g->x1 <= g->x0 || g->y1 <= g->y0) return false;
    const float s = Scale(fontSize);
    // Flips y from down to up, so the bottom edge comes from y1: a box from -40 to 8 at scale 0.5
    // spans -4 to 20. In the result v0 therefore belongs to the top edge, y1.
    out = GlyphQuad{g->x0 * s, -g->y1 * s, g->x1 * s, -g->y0 * s, g->u0, g->v0, g->u1, g->v1};
    return true;
}

// Adds advances until one would overflow. With advances of 10 and maxWidth 40, "ab cd" notes a
// break after "ab" and overflows at d, so the result is bytes 0 to 2, width 20, next 3.
Font::Line Font::NextLine(std::string_view text, size_t start, float fontSize, float maxWidth) const {
    Line breakAt;  // the line up to the last space seen
    bool haveBreak = false;
    float width = 0;
    for (size_t at = start; at < text.size();) {
        const size_t here = at;
        const char32_t c = Utf8::Next(text, at);
        if (c == U'\n') return Line{start, here, at, width};
        const float advance = Advance(c, fontSize);
        // here > start lets the first character through even when it is too wide, so a wrap
        // consumes something and loops on next come to an end.
        if (maxWidth > 0 && width + advance > maxWidth && here > start) {
            // An overflowing space ends the line itself; the whole run of spaces is skipped so the
            // next line does not start with one.
            if (c == U' ') {
                size_t next = at;
                while (next < text.size() && text[next] == ' ') ++next;
                return Line{start, here, next, width};
            }
            if (haveBreak) return breakAt;
            return Line{start, here, here, width};
        }
        if (c == U' ') {
            breakAt = Line{start, here, at, width};
            // A space at the very start is no break point, as breaking there would give an empty
            // line.
            haveBreak = here > start;
        }
        width += advance;
    }
    return Line{start, text.size(), text.size(), width};
}

Vector2 Font::Measure(std::string_view text, float fontSize, float lineSpacing) const {
    if (fontSize <= 0) return Vector2(0.0f);
    float widest = 0;
    int lines = 0;
    size_t at = 0;
    // Runs at least once, so an empty string measures one line high with zero width.
    do {
        const Line line = NextLine(text, at, fontSize, 0);
        widest = std::max(widest, line.width);
        ++lines;
        at = line.next;
        // A string ending in '\n' has an empty last line, as Text's default measure counts it.
        if (at == text.size() && line.end < text.size()) {
            ++lines;
            break;
        }
    } while (at < text.size());
    return Vector2(widest, fontSize * lineSpacing * static_cast<float>(lines));
}

bool Font::LoadInterface(const std::string& displayPath, const std::string& plainPath) {
    if (Load(displayPath, 64.0f, plainPath)) return true;
    if (displayPath == plainPath) return false;
    Debug::LogError("Interface font \"" + displayPath + "\" is missing; falling back to DejaVu Sans");
    return Load(plainPath);
}

Font& Font::Default() {
    // Initialised once, on the first call. A failed load is kept and not retried.
    static Font font = [] {
        Font f;
        f.LoadInterface(s_DefaultPath, k_SymbolsPath);
        // Returning moves or elides f, which keeps the glyph storage in place, so m_Fallback still
        // points into it.
        return f;
    }();
    return font;
}

void Font::SetDefaultPath(std::string path) { s_DefaultPath = std::move(path); }

void Font::InstallMeasure(const Font* font, const void* owner) {
    s_Measuring = font;
    s_MeasureOwner = owner;
    Text::SetMeasure(font ? &MeasureWithInstalled : nullptr);
}

// If A installs and then B does, A's call no longer matches the stored owner and B's font stays in
// place.
void Font::UninstallMeasure(const void* owner) {
    if (owner == s_MeasureOwner) InstallMeasure(nullptr, nullptr);
}

}  // namespace trilane
