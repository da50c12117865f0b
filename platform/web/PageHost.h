#pragma once

#include "engine/services/JavaHost.h"
#include "engine/base/Log.h"
#include "engine/services/Trace.h"

namespace web {

// The app's host in a page: the one static method it knows is served by a function of the
// same name on the page's host object (`window.primerHost`), which gets the string; any
// other method, or a page without such a function, is skipped. Traced as the headless
// host is ("host setVideo record", "host skipped setVideo record").
class PageHost : public engine::JavaHost {
  public:
    PageHost(engine::JavaStaticMethod served, engine::Log& log, engine::Trace& trace)
        : served_(std::move(served)), log_(log), trace_(trace) {}
    bool callStaticStringMethod(const engine::JavaStaticMethod& method,
                                const std::string& argument) override;

  private:
    engine::JavaStaticMethod served_;
    engine::Log& log_;
    engine::Trace& trace_;
};

}  // namespace web
