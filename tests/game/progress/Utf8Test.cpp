/*
 * Feeds byte strings to Utf8::IsValid and Utf8::Repaired and compares the verdicts and the
 * repaired bytes with known answers.
 */
#include <gtest/gtest.h>

#include "game/progress/Utf8.h"

namespace trilane::test {
namespace {

TEST(Utf8Test, AcceptsWellFormedTextOnly) {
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
    // The literal is split because a hex escape takes every hex digit that follows: "\xFFb" would
    // be read as one escape, not as a bad byte and the letter b. The bad byte becomes the three
    // bytes of U+FFFD.
    EXPECT_EQ(Utf8::Repaired("a\xFF"
                             "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_TRUE(Utf8::IsValid(Utf8::Repaired("\xED\xA0\x80\xF0\x9F")));
}

}  // namespace
}  // namespace trilane::test
