#pragma once

#include <string>
#include <vector>

namespace practice {

// A passage's text as the lines a take is judged by: its line breaks; a text without any
// is split after each of ，。；！？ instead. Lines are trimmed of spaces and empty ones
// dropped.
class PassageLines {
  public:
    [[nodiscard]] static std::vector<std::string> split(const std::string& text);
    // Characters of a line that are spoken: every code point but spaces and punctuation.
    [[nodiscard]] static int syllables(const std::string& line);
};

}  // namespace practice
