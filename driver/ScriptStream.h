#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "driver/Script.h"

namespace driver {

// A script's commands one at a time, read as ScriptParser reads them, from a text in
// memory or from a stream line by line: a caller can stop between two commands and go on
// later (the page plays a script across animation frames) without holding the commands
// or, for a stream, the text. The stream is the caller's and outlives this.
class ScriptStream {
  public:
    ScriptStream(std::string_view text, std::string fileName);
    // More than ScriptParser::kMaxBytes read from `in` is an error.
    ScriptStream(std::istream& in, std::string fileName);

    // The next command; false at the end or at the first bad line or failed read, and then
    // error() says which ("<fileName>:<line>: <problem>").
    [[nodiscard]] bool next(Command& out);
    // Empty while every line so far was good.
    const std::string& error() const { return error_; }

  private:
    // The next line without its end of line; false at the end or on a failed read.
    bool nextLine(std::string_view& line);

    std::string_view text_;
    std::size_t at_ = 0;  // where the next line of text_ begins
    std::istream* in_ = nullptr;
    std::string buffer_;    // the stream's current line
    std::size_t read_ = 0;  // bytes read from the stream, ends of line included
    std::string fileName_;
    int number_ = 0;  // lines read so far
    std::string error_;
};

}  // namespace driver
