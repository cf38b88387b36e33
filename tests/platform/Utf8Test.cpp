/*
 * Feeds byte strings, good and damaged, to the Utf8 helpers and compares the results with
 * hand-written bytes or code points. Next is the yardstick: the table of bad sequences fixes what
 * it reads, then requires Count, Repaired and IsValid to give the same answer for the same text.
 * PopBack and Append are checked against their own tables. The helpers hold no state between calls
 * here, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Utf8.h"

namespace trilane::test {
namespace {

TEST(Utf8Test, AcceptsWellFormedTextOnly) {
    // The rows F4 8F BF BF and F4 90 80 80 are neighbouring code points on either side of the
    // upper limit, so an off-by-one in the range check fails one of them.
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"White Cat", true},
        {"Zo\xC3\xAB", true},
        {"\xE2\x82\xAC", true},       // euro sign
        {"\xF0\x9F\x90\x88", true},   // cat, four bytes
        {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
        {"\xC0\xAF", false},          // overlong "/"
        {"\xE0\x80\xAF", false},      // overlong, three bytes
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\x80", false},              // lone continuation byte
        {"ab\xE2\x82", false},        // cut short
        {"\xFF", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(Utf8::IsValid(text), valid) << text;
}

TEST(Utf8Test, RepairReplacesEachBadByteAndKeepsTheRest) {
    EXPECT_EQ(Utf8::Repaired("Zo\xC3\xAB"), "Zo\xC3\xAB");
    // The literal is split because a hex escape takes in every hex digit after it: "\xFFb" would
    // be read as one oversized escape, not as FF followed by the letter b.
    EXPECT_EQ(Utf8::Repaired("a\xFF"
                             "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_TRUE(Utf8::IsValid(Utf8::Repaired("\xED\xA0\x80\xF0\x9F")));
}

std::u32string Decoded(std::string_view text) {
    std::u32string out;
    // The loop has no step of its own. It ends because Next moves at forward, which it must do on
    // bad bytes too.
    for (size_t at = 0; at < text.size();) out.push_back(Utf8::Next(text, at));
    return out;
}

constexpr char32_t k_Bad = Utf8::k_Replacement;

// Each bad sequence reads as one U+FFFD and never takes a good character with it; counting,
// validating and repairing agree with the decoder.
TEST(Utf8Test, EachBadSequenceReadsAsOneReplacement) {
    struct Case {
        const char* what;
        std::string text;
        std::u32string chars;
    };
    const Case cases[] = {
        {"plain", "Cat", U"Cat"},
        {"two, three and four bytes", "\xC3\xAB\xE2\x82\xAC\xF0\x9F\x90\x88", U"\u00EB\u20AC\U0001F408"},
        {"overlong two bytes", "a\xC0\xAFz", {U'a', k_Bad, k_Bad, U'z'}},
        {"overlong three bytes", "\xE0\x80\xAFz", {k_Bad, k_Bad, k_Bad, U'z'}},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", {k_Bad, k_Bad, k_Bad, k_Bad}},
        {"high surrogate", "\xED\xA0\x80", {k_Bad, k_Bad, k_Bad}},
        {"low surrogate then text", "\xED\xBF\xBFok", {k_Bad, k_Bad, k_Bad, U'o', U'k'}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {k_Bad, k_Bad, k_Bad, k_Bad}},
        {"lead past U+10FFFF", "\xF5\x80", {k_Bad, k_Bad}},
        {"truncated at the end", "ab\xE2\x82", {U'a', U'b', k_Bad}},
        {"truncated four bytes", "\xF0\x9F\x90", {k_Bad}},
        {"truncated before a letter", "\xE2\x82x", {k_Bad, U'x'}},
        {"truncated before a good character", "\xF0\x9F\xC3\xAB", {k_Bad, U'\u00EB'}},
        {"lone continuation bytes", "\x80\xBF", {k_Bad, k_Bad}},
        {"invalid bytes", "\xFE\xFF", {k_Bad, k_Bad}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Decoded(c.text), c.chars);
        EXPECT_EQ(Utf8::Count(c.text), c.chars.size());
        std::string expected;
        // Encodes the expected characters, so every k_Bad becomes EF BF BD, the bytes Repaired has
        // to put there.
        for (char32_t ch : c.chars) Utf8::Append(expected, ch);
        EXPECT_EQ(Utf8::Repaired(c.text), expected);
        // Valid means that no replacement is expected. This holds while no row contains a genuine
        // U+FFFD, which is valid text but would be found here as bad.
        EXPECT_EQ(Utf8::IsValid(c.text), c.chars.find(k_Bad) == std::u32string::npos);
    }
}

// Deleting the last character of damaged text takes one character, as the decoder reads it.
TEST(Utf8Test, PopBackRemovesOneCharacter) {
    // What goes is what Next reads as the last character: E2 82 is one cut-short sequence, so both
    // bytes go, while E0 80 AF reads as three bad bytes, so just AF goes.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"ab", "a"},
        {"Zo\xC3\xAB", "Zo"},
        {"a\xF0\x9F\x90\x88", "a"},
        {"a\x80\x80", "a\x80"},
        {"\xC3\xAB\x80", "\xC3\xAB"},
        {"ab\xE2\x82", "ab"},
        {"a\xE0\x80\xAF", "a\xE0\x80"},
        {"\x80\x80\x80\x80\x80", "\x80\x80\x80\x80"},
    };
    for (const auto& [text, left] : cases) {
        std::string t = text;
        Utf8::PopBack(t);
        EXPECT_EQ(t, left) << text;
    }
}

TEST(Utf8Test, AppendWritesOnlyCharacters) {
    // A surrogate (D800) and a value past the limit (110000) are written as the replacement
    // character, so Append cannot make invalid text.
    const std::pair<char32_t, std::string> cases[] = {
        {U'A', "A"},
        {0xE9, "\xC3\xA9"},
        {0x20AC, "\xE2\x82\xAC"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const auto& [cp, bytes] : cases) {
        std::string out;
        Utf8::Append(out, cp);
        EXPECT_EQ(out, bytes) << static_cast<uint32_t>(cp);
    }
}

}  // namespace
}  // namespace trilane::test
