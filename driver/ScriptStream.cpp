/*
 * Cuts a script into lines, from memory or from a stream, and passes them to
 * ScriptParser::parseLine until one yields a command. Blank lines are counted but not returned, so
 * that the numbers in errors match the file. The first error is kept and ends the reading for
 * good.
 */
#include "driver/ScriptStream.h"

#include <istream>
#include <utility>

namespace driver {

// The text is not copied, so its buffer has to outlive this object.
ScriptStream::ScriptStream(std::string_view text, std::string fileName)
    : text_(text), fileName_(std::move(fileName)) {}

ScriptStream::ScriptStream(std::istream& in, std::string fileName)
    : in_(&in), fileName_(std::move(fileName)) {}

bool ScriptStream::nextLine(std::string_view& line) {
    if (!in_) {
        if (at_ >= text_.size()) return false;
        std::size_t nl = text_.find('\n', at_);
        std::size_t stop = nl == std::string_view::npos ? text_.size() : nl;
        line = text_.substr(at_, stop - at_);
        // Steps over the newline; after a last line without one it lies beyond the text, which
        // ends the next call.
        at_ = stop + 1;
        return true;
    }
    if (!std::getline(*in_, buffer_)) {
        if (in_->bad()) error_ = fileName_ + ": read failed";
        return false;
    }
    // getline drops the newline, so one is added per line. A last line without one is thus counted
    // a byte too long, which the + 1 in the limit allows for.
    read_ += buffer_.size() + 1;
    if (read_ > ScriptParser::kMaxBytes + 1) {
        error_ =
            fileName_ + ": longer than " + std::to_string(ScriptParser::kMaxBytes >> 20) + " MiB";
        return false;
    }
    line = buffer_;
    return true;
}

bool ScriptStream::next(Command& out) {
    std::string_view line;
    while (error_.empty() && nextLine(line)) {
        // Editors that write a byte order mark put it before the first command.
        if (number_ == 0 && line.starts_with(ScriptParser::kByteOrderMark))
            line.remove_prefix(ScriptParser::kByteOrderMark.size());
        ++number_;
        Command c;
        std::string problem;
        switch (ScriptParser::parseLine(line, c, problem)) {
            case ScriptParser::LineResult::Blank:
                break;
            case ScriptParser::LineResult::Command:
                c.line = number_;
                out = std::move(c);
                return true;
            case ScriptParser::LineResult::Error:
                error_ = fileName_ + ":" + std::to_string(number_) + ": " + problem;
                return false;
        }
    }
    return false;
}

}  // namespace driver
