#pragma once

#include <string>
#include <string_view>

namespace beatclimb {

// Text safe to put on one terminal line: control characters (a newline or an
// escape sequence in a file name) are shown as \n, \t or \xNN instead of
// acting on the terminal. Everything else, UTF-8 included, is kept.
std::string displayText(std::string_view text);

}  // namespace beatclimb
