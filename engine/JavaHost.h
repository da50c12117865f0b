#pragma once

#include <string>

namespace engine {

// Static calls into the app's Java host. Returns false when the class or method was not
// found, in which case nothing was called.
class JavaHost {
  public:
    virtual ~JavaHost() = default;
    virtual bool callStaticStringMethod(const std::string& className, const std::string& method,
                                        const std::string& argument) = 0;
};

}  // namespace engine
