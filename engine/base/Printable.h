#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text made safe for one log or error line: valid UTF-8 is kept; control
// characters (C1 too), a byte order mark, a backslash and bytes that are not UTF-8 become
// \xNN (\n, \t, \r and \\ as such); text longer than `limit` bytes is cut there and
// ends in "...".
std::string printable(std::string_view text, std::size_t limit = 48);
// The same in double quotes, as an error line quotes a word or a value.
std::string quoted(std::string_view text, std::size_t limit = 48);

// Outside text for a UTF-8 stream (the trace): appended to `out` byte for byte, except that
// each byte which is not part of a well-formed UTF-8 sequence becomes U+FFFD. Nothing is
// cut or escaped; valid text, controls included, is unchanged.
void appendUtf8(std::string& out, std::string_view text);

}  // namespace engine
