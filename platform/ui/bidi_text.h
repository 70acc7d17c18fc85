#pragma once

#include <string>

namespace zyl::platform {

// A line shown right to left with numbers and Latin words in it ("رسالة رقم :-1003 …") is laid out by
// the bidirectional algorithm, which joins the signs, colons and blanks beside a number to the
// right-to-left text around them: the minus ends up after the number, the colon on the wrong side.
// This wraps every left-to-right run (Latin letters and European digits, with a sign directly
// before a digit and the neutrals between them, but not those at its ends) in a left-to-right
// isolate (U+2066 … U+2069), so that each run keeps its own order and the line reads right.
std::string isolate_left_to_right_runs(const std::string& text);

// A file path put into a message, wrapped whole in a left-to-right isolate: a right-to-left line
// would otherwise show its leading "/" at its end and break it at a folder with an Arabic name. The
// path keeps its own order whatever the text around it.
std::string isolate_path(const std::string& path);

// Whether the text holds a right-to-left letter (Arabic, Hebrew ...): only such a text mixes
// directions, and needs its left-to-right runs isolated.
bool has_right_to_left_letters(const std::string& text);

}  // namespace zyl::platform
