/*
 * Converts between UTF-8 bytes and code points. Next does the decoding and checking, and Count
 * simply repeats it to the end of the text; Append encodes, and PopBack finds the last character
 * by its byte pattern without decoding. Append and Next agree on which values are not characters
 * and put U+FFFD in their place.
 */
#include "platform/ui/Utf8.h"

namespace trilane::Utf8 {
namespace {
constexpr char32_t kReplacement = 0xFFFD;
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// `at` must be below text.size(). The lead byte's high bits tell how many continuation bytes
// follow, and each adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
char32_t Next(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++at;
        return kReplacement;
    }
    // at + extra is the index of the sequence's last byte, so a sequence cut off by the end of the
    // text is caught before it is read.
    if (at + static_cast<size_t>(extra) >= text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(text[at + static_cast<size_t>(i)]);
        if (!IsContinuation(c)) {
            // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh and
            // a valid character there is not lost.
            ++at;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so it is rejected; `at` has already
    // passed the whole sequence, which yields one replacement.
    if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kReplacement;
    return cp;
}

size_t Count(std::string_view text) {
    size_t n = 0;
    for (size_t at = 0; at < text.size(); ++n) Next(text, at);
    return n;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void PopBack(std::string& text) {
    if (text.empty()) return;
    size_t end = text.size() - 1;
    // Step back over continuation bytes, at most three, to the lead byte.
    for (int i = 0; i < 3 && end > 0 && IsContinuation(static_cast<unsigned char>(text[end])); ++i) --end;
    text.resize(end);
}

}  // namespace trilane::Utf8
