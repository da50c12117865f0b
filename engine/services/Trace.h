#pragma once

#include <string_view>

namespace engine {

// Observable events (sounds, settings writes, scene changes, ...) for the scripted driver.
// Backends that keep no trace use NullTrace.
class Trace {
  public:
    virtual ~Trace() = default;
    virtual void event(std::string_view kind, std::string_view details) = 0;
};

class NullTrace : public Trace {
  public:
    void event(std::string_view, std::string_view) override {}
};

}  // namespace engine
