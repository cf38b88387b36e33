#pragma once
// The few UTF-8 operations text entry and measurement need. Malformed bytes decode as U+FFFD,
// one byte at a time, so a damaged string never stalls a loop. No allocation except Append.
#include <string>
#include <string_view>

namespace trilane::Utf8 {

// Decodes the code point at `at` and advances `at` past it.
char32_t Next(std::string_view text, size_t& at);
// Number of code points.
size_t Count(std::string_view text);
// Appends one code point.
void Append(std::string& out, char32_t codePoint);
// Removes the last code point, if any.
void PopBack(std::string& text);

}  // namespace trilane::Utf8
