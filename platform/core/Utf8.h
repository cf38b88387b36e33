#pragma once
// UTF-8 for every text the game handles: typed names, labels, the save file's strings.
//
// One policy for bad bytes everywhere: each maximal ill-formed subsequence (a stray byte, a
// sequence cut short, an overlong form, a surrogate, anything above U+10FFFF) reads as one
// U+FFFD, and the bytes after it are read afresh, so a damaged string never swallows a good
// character and every loop over it moves on. Counting, drawing, deleting and repairing all see
// the same characters. No allocation except Append and Repaired.
#include <string>
#include <string_view>

namespace trilane::Utf8 {

inline constexpr char32_t k_Replacement = 0xFFFD;

// Decodes the character at `at` (at < text.size()) and advances `at` past it.
char32_t Next(std::string_view text, size_t& at);
// Number of characters, each bad sequence counting as one.
size_t Count(std::string_view text);
// Appends one code point; a surrogate or a value above U+10FFFF is appended as U+FFFD.
void Append(std::string& out, char32_t codePoint);
// Removes the last character, if any (a bad sequence being one character).
void PopBack(std::string& text);
// True when text holds no bad sequence.
bool IsValid(std::string_view text);
// text with every bad sequence replaced by U+FFFD; well-formed text comes back unchanged.
std::string Repaired(std::string_view text);

}  // namespace trilane::Utf8
