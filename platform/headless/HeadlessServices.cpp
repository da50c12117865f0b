#include "platform/headless/HeadlessServices.h"

#include <algorithm>
#include <cstdio>

namespace headless {

void TraceLog::write(std::string_view line) {
    lines_.emplace_back(line);
    trace_.event("log", line);
    if (echo_) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

void HeadlessMessageBox::show(const std::string& text, const std::string& title) {
    ++shown_;
    trace_.event("messagebox", title + " | " + text);
}

bool HeadlessJavaHost::callStaticStringMethod(const std::string& className,
                                              const std::string& method,
                                              const std::string& argument) {
    bool known = std::find(classes_.begin(), classes_.end(), className) != classes_.end();
    trace_.event("host", (known ? "" : "skipped ") + method + " " + argument);
    if (known) calls_.push_back(method + " " + argument);
    return known;
}

}  // namespace headless
