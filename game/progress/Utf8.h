#pragma once
// UTF-8 checks for the strings of the save file: the reader refuses malformed text (it would
// not survive a JSON dump or a text field), the writer repairs it so that a save is always
// readable again.
#include <string>
#include <string_view>

namespace trilane::Utf8 {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValid(std::string_view text);
// text with every malformed sequence replaced by U+FFFD.
std::string Repaired(std::string_view text);

}  // namespace trilane::Utf8
