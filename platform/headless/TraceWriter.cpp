#include "platform/headless/TraceWriter.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/base/Printable.h"

namespace headless {

std::string TraceWriter::timestamp() const {
    // A small tolerance keeps frame 60 at 1.000 despite binary fractions.
    auto ms = std::uint64_t(std::floor(seconds() * 1000.0 + 1e-6));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llu.%03llu", (unsigned long long)(ms / 1000),
                  (unsigned long long)(ms % 1000));
    return buf;
}

void TraceWriter::event(std::string_view kind, std::string_view details) {
    std::string line = timestamp();
    line += ' ';
    line += kind;
    if (!details.empty()) {
        line += ' ';
        // Details carry outside text (passages, file names): the trace stays UTF-8.
        engine::appendUtf8(line, details);
    }
    line += '\n';
    if (out_ && failure_.empty()) {
        block_ += line;
        if (block_.size() >= kBlockBytes) flush();
    }
    if (keep_) {
        line.pop_back();
        lines_.push_back(std::move(line));
    }
}

void TraceWriter::flush() {
    if (!out_ || !failure_.empty() || block_.empty()) return;
    errno = 0;
    out_->write(block_.data(), std::streamsize(block_.size()));
    out_->flush();
    if (!out_->good()) failure_ = errno ? std::strerror(errno) : "write failed";
    block_.clear();  // the storage stays for the next block
}

}  // namespace headless
