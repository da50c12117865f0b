#pragma once

#include "engine/base/LogSink.h"

namespace web {

// The browser's console as the log's sink: debug lines with console.log, warnings with
// console.warn.
class BrowserConsole : public engine::LogSink {
  public:
    void line(Level level, std::string_view text) override;
};

}  // namespace web
