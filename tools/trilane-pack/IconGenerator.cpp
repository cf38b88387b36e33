/*
 * Rasterises a JSON description into a square RGBA byte image. Each shape is first turned into a
 * yes/no test on a point in picture fractions; sampling that test 16 times per pixel gives a
 * coverage, which weights the shape's colour as it is blended over a float image. The optional
 * round cut reuses the same circle test and sampling on the finished picture. Conversion to bytes
 * comes last, so rounding does not build up between shapes, and the outputs are written only on
 * success. JSON type errors thrown along the way are turned into an error string at the public
 * entry point.
 */
#include "tools/trilane-pack/IconGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace trilane::pack {
namespace {

using nlohmann::json;

// Straight (not premultiplied) colour in 0..1. The defaults are fully transparent, which is what a
// picture without a background starts from.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Rows of 5 bits, top first, most significant bit on the left.
struct Glyph {
    char c;
    std::array<uint8_t, 7> rows;
};
// Holds capitals only; FindGlyph folds lower case before it searches. The space needs its own
// entry, since a character not found here is an error.
constexpr Glyph k_Font[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},
    {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'+', {0, 4, 4, 31, 4, 4, 0}},       {'-', {0, 0, 0, 31, 0, 0, 0}},       {'!', {4, 4, 4, 4, 4, 0, 4}},
    {'?', {14, 17, 1, 2, 4, 0, 4}},      {'.', {0, 0, 0, 0, 0, 0, 4}},        {' ', {0, 0, 0, 0, 0, 0, 0}},
};

// Returns a pointer into the constant table, so it stays valid for as long as the program runs.
// Null means the font lacks the character.
const Glyph* FindGlyph(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : k_Font)
        if (g.c == c) return &g;
    return nullptr;
}

// A missing colour means opaque white, and three components mean alpha 1. Components are not
// checked for being numbers here: get throws on other kinds, and Generate turns that into an
// error.
bool ReadColor(const json& shape, Rgba& out, std::string& error) {
    const json* c = shape.contains("color") ? &shape["color"] : nullptr;
    if (!c) {
        out = {1, 1, 1, 1};
        return true;
    }
    if (!c->is_array() || (c->size() != 3 && c->size() != 4)) {
        error = "\"color\" is [r, g, b] or [r, g, b, a]";
        return false;
    }
    out = {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), c->size() == 4 ? (*c)[3].get<float>() : 1};
    return true;
}

bool ReadPoint(const json& shape, const char* key, float& x, float& y, std::string& error) {
    const json* p = shape.contains(key) ? &shape[key] : nullptr;
    if (!p || !p->is_array() || p->size() != 2 || !(*p)[0].is_number() || !(*p)[1].is_number()) {
        error = std::string("\"") + key + "\" is [x, y]";
        return false;
    }
    x = (*p)[0].get<float>();
    y = (*p)[1].get<float>();
    return true;
}

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line a-b the
// point lies, and 0 means on it. For a = (0, 0), b = (1, 0), the point (0, 1) gives 1 and (0, -1)
// gives -1.
float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Coverage test of one shape at a point (fractions of the picture).
using Inside = std::function<bool(float, float)>;

// Builds the coverage test for one shape. The tests capture by value because they outlive this
// call's local variables.
bool MakeShape(const json& shape, Inside& inside, std::string& error) {
    const std::string kind = shape.value("shape", "");
    if (kind == "circle" || kind == "ring") {
        float cx, cy;
        if (!ReadPoint(shape, "center", cx, cy, error)) return false;
        // A circle gets an inner radius of -1, which no distance falls below, so both kinds share
        // one test. A ring without "inner" uses 70% of its radius: 0.45 gives 0.315.
        const float r = shape.value("radius", 0.5f), inner = kind == "ring" ? shape.value("inner", r * 0.7f) : -1.0f;
        inside = [=](float x, float y) {
            const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
            return d <= r && d >= inner;
        };
        return true;
    }
    if (kind == "rect") {
        float x0, y0, x1, y1;
        if (!ReadPoint(shape, "min", x0, y0, error) || !ReadPoint(shape, "max", x1, y1, error)) return false;
        inside = [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
        return true;
    }
    if (kind == "triangle") {
        const json* p = shape.contains("points") ? &shape["points"] : nullptr;
        if (!p || !p->is_array() || p->size() != 3) {
            error = "a triangle has three \"points\"";
            return false;
        }
        float v[6];
        for (int i = 0; i < 3; ++i) {
            // Wrapped in an object because ReadPoint looks its point up by key.
            json one = {{"p", (*p)[i]}};
            if (!ReadPoint(one, "p", v[2 * i], v[2 * i + 1], error)) return false;
        }
        inside = [=](float x, float y) {
            const float a = Edge(v[0], v[1], v[2], v[3], x, y), b = Edge(v[2], v[3], v[4], v[5], x, y),
                        c = Edge(v[4], v[5], v[0], v[1], x, y);
            // Either sign is accepted, so the corners may be listed clockwise or anticlockwise.
            // Points on an edge count as inside.
            return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
        };
        return true;
    }
    if (kind == "text") {
        float cx, cy;
        if (!ReadPoint(shape, "center", cx, cy, error)) return false;
        const std::string text = shape.value("text", "");
        std::vector<const Glyph*> glyphs;
        for (char c : text) {
            const Glyph* g = FindGlyph(c);
            if (!g) {
                error = std::string("no letter '") + c + "' in the icon font";
                return false;
            }
            glyphs.push_back(g);
        }
        const float cell = shape.value("height", 0.4f) / 7.0f;  // one font pixel
        // Each letter takes 6 cells, 5 drawn and 1 gap, and the gap after the last is taken off so
        // that the text centres exactly. Two letters at height 0.4 have cells of about 0.057 and
        // span 11 of them, about 0.629.
        const float width = cell * (6.0f * static_cast<float>(glyphs.size()) - 1.0f);
        const float left = cx - width / 2, top = cy - cell * 3.5f;
        inside = [=](float x, float y) {
            const int col = static_cast<int>(std::floor((x - left) / cell)),
                      row = static_cast<int>(std::floor((y - top) / cell));
            // Keeps the indices below within the glyph list and the 7 rows. Empty text has no
            // columns, so it covers nothing.
            if (x < left || y < top || row >= 7 || col >= static_cast<int>(glyphs.size()) * 6) return false;
            // Column 7, for example, is bit 1 of the second letter. Bit 5 is the gap, and the
            // shift by 4 - bit puts the leftmost pixel at the highest of the five bits.
            const int glyph = col / 6, bit = col % 6;
            return bit < 5 && (glyphs[glyph]->rows[row] >> (4 - bit) & 1);
        };
        return true;
    }
    error = "unknown icon shape \"" + kind + "\" (circle, ring, rect, triangle, text)";
    return false;
}

// Source-over blending for straight alpha, with coverage scaling the source's alpha. Half coverage
// of opaque red over an empty pixel keeps pure red at alpha 0.5; over opaque blue it gives an even
// mix at alpha 1.
void Blend(Rgba& dst, const Rgba& src, float coverage) {
    const float a = src.a * coverage, keep = 1 - a, outA = a + dst.a * keep;
    // Nothing visible on either side: leaving the pixel alone avoids dividing by zero.
    if (outA <= 0) return;
    dst.r = (src.r * a + dst.r * dst.a * keep) / outA;
    dst.g = (src.g * a + dst.g * dst.a * keep) / outA;
    dst.b = (src.b * a + dst.b * dst.a * keep) / outA;
    dst.a = outA;
}

// Share of the pixel's 4x4 sample points that lie inside.
float Coverage(const Inside& inside, int px, int py, int size) {
    constexpr int k_Samples = 4;
    int hits = 0;
    for (int sy = 0; sy < k_Samples; ++sy)
        for (int sx = 0; sx < k_Samples; ++sx)
            hits += inside((px + (sx + 0.5f) / k_Samples) / size, (py + (sy + 0.5f) / k_Samples) / size);
    return hits / float(k_Samples * k_Samples);
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

bool IconGenerator::Generate(const json& d, int& width, int& height, std::vector<uint8_t>& pixels, std::string& error) {
    // A value of the wrong kind (a string for a radius) surfaces as a JSON exception.
    try {
        return Draw(d, width, height, pixels, error);
    } catch (const json::exception& e) {
        error = std::string("bad icon value: ") + e.what();
        return false;
    }
}

bool IconGenerator::Draw(const json& d, int& width, int& height, std::vector<uint8_t>& pixels, std::string& error) {
    if (!d.is_object()) {
        error = "\"icon\" is an object with \"size\" and \"shapes\"";
        return false;
    }
    const int size = d.value("size", 64);
    // The upper limit also bounds the work, since each shape tests 16 points in every pixel.
    if (size < 4 || size > 512) {
        error = "icon \"size\" is 4..512";
        return false;
    }
    Rgba background;
    if (d.contains("background")) {
        // ReadColor reads the key "color", so the background is passed under that name and follows
        // the same rules.
        json holder = {{"color", d["background"]}};
        if (!ReadColor(holder, background, error)) return false;
    }
    std::vector<Rgba> image(static_cast<size_t>(size) * size, background);
    const json shapes = d.value("shapes", json::array());
    for (size_t i = 0; i < shapes.size(); ++i) {
        Inside inside;
        Rgba color;
        if (!MakeShape(shapes[i], inside, error) || !ReadColor(shapes[i], color, error)) {
            // The index is counted from 0 and leads the message, as in "shapes/2: ...".
            error = "shapes/" + std::to_string(i) + ": " + error;
            return false;
        }
        // Later shapes blend over earlier ones, so the order of the list is the drawing order.
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px)
                if (const float c = Coverage(inside, px, py, size); c > 0)
                    Blend(image[static_cast<size_t>(py) * size + px], color, c);
    }
    // Runs after all shapes so that it cuts them and the background alike. Only alpha is scaled;
    // the colour under the cut stays as it was.
    if (d.value("round", false)) {
        // Everything outside the inscribed circle becomes transparent, edges smoothed like shapes.
        Inside disc;
        json circle = {{"shape", "circle"}, {"center", {0.5, 0.5}}, {"radius", 0.5}};
        MakeShape(circle, disc, error);
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px)
                image[static_cast<size_t>(py) * size + px].a *= Coverage(disc, px, py, size);
    }
    width = height = size;
    // Four bytes per pixel, so pixel i starts at 4 * i; a size of 64 gives 16384 bytes.
    pixels.resize(image.size() * 4);
    for (size_t i = 0; i < image.size(); ++i) {
        pixels[4 * i] = Byte(image[i].r);
        pixels[4 * i + 1] = Byte(image[i].g);
        pixels[4 * i + 2] = Byte(image[i].b);
        pixels[4 * i + 3] = Byte(image[i].a);
    }
    return true;
}

}  // namespace trilane::pack
