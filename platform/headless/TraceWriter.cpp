#include "platform/headless/TraceWriter.h"

#include <cmath>
#include <cstdio>

namespace headless {

std::string TraceWriter::timestamp() const {
    // A small tolerance keeps frame 60 at 1.000 despite binary fractions.
    auto ms = std::uint64_t(std::floor(double(frame_) * interval_ * 1000.0 + 1e-6));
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
        line += details;
    }
    if (out_) *out_ << line << '\n' << std::flush;
    lines_.push_back(std::move(line));
}

}  // namespace headless
