#pragma once

// Text from a file, or a file's name, as it may be shown to people: on a terminal a control
// character would act instead of being read (clear the screen, set the window title, hide text).

#include <cstddef>
#include <string>
#include <string_view>

namespace zendrik::fileio {

// The length of the well-formed UTF-8 sequence that starts at `at` (1 to 4 bytes), or 0 when the
// byte there starts none: a stray continuation byte, a cut-off sequence, an overlong form, a
// surrogate (so WTF-8 is not UTF-8) or a code point above U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// The text with every byte of a control character written as "\x" and two lowercase hex digits:
// C0 but tab (ESC is "\x1b"), DEL ("\x7f"), C1 (U+009B is "\xc2\x9b") and each byte that belongs
// to no well-formed UTF-8 sequence ("\xff"). Everything else, backslashes included, stays as it is.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace zendrik::fileio
