#include "platform/core/Utf8.h"

#include <cstdint>

namespace trilane::Utf8 {
namespace {

constexpr char k_ReplacementBytes[] = "\xEF\xBF\xBD";

bool IsContinuation(char c) { return (static_cast<uint8_t>(c) & 0xC0) == 0x80; }

struct Decoded {
    char32_t codePoint;
    size_t length;  // bytes taken: the whole sequence, or the bad subsequence
    bool valid;
};

// The ranges of the well-formed sequences: the lead fixes the length and narrows the second
// byte's range, which is what shuts out overlong forms, surrogates and values past U+10FFFF.
Decoded Decode(std::string_view text, size_t at) {
    const auto lead = static_cast<uint8_t>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    size_t length = 0;
    char32_t cp = 0;
    uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {k_Replacement, 1, false};
    }
    for (size_t k = 1; k < length; ++k) {
        if (at + k >= text.size()) return {k_Replacement, k, false};
        const auto byte = static_cast<uint8_t>(text[at + k]);
        if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return {k_Replacement, k, false};
        cp = (cp << 6) | (byte & 0x3F);
    }
    return {cp, length, true};
}

}  // namespace

char32_t Next(std::string_view text, size_t& at) {
    const Decoded d = Decode(text, at);
    at += d.length;
    return d.codePoint;
}

size_t Count(std::string_view text) {
    size_t n = 0;
    for (size_t at = 0; at < text.size(); ++n) at += Decode(text, at).length;
    return n;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = k_Replacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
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
    // Only a lead byte starts a character, and a character is at most four bytes: the last one
    // starts at the last lead among the final four bytes, unless a stray continuation byte ends
    // the text, which reading on from that lead finds too.
    const size_t floor = text.size() > 4 ? text.size() - 4 : 0;
    size_t at = text.size() - 1;
    while (at > floor && IsContinuation(text[at])) --at;
    if (IsContinuation(text[at])) {
        text.pop_back();
        return;
    }
    size_t last = at;
    for (size_t i = at; i < text.size(); i += Decode(text, i).length) last = i;
    text.resize(last);
}

bool IsValid(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const Decoded d = Decode(text, at);
        if (!d.valid) return false;
        at += d.length;
    }
    return true;
}

std::string Repaired(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const Decoded d = Decode(text, at);
        if (d.valid)
            out.append(text.substr(at, d.length));
        else
            out.append(k_ReplacementBytes);
        at += d.length;
    }
    return out;
}

}  // namespace trilane::Utf8
