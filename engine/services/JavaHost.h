#pragma once

#include <string>

#include "engine/services/HostInbox.h"

namespace engine {

// A static method of the app's Java host, as JNI names it: the class with slashes
// ("com/example/Host"), the method's name and its JNI signature ("(Ljava/lang/String;)V").
struct JavaStaticMethod {
    std::string className;
    std::string name;
    std::string signature;

    bool operator==(const JavaStaticMethod&) const = default;
};

// Static calls into the app's Java host, made on the thread that drives the frames, and the
// host's calls the other way, which it posts to inbox() from any thread; the director hands
// those to the app at the start of its next frame.
class JavaHost {
  public:
    virtual ~JavaHost() = default;
    // Looks the method up and calls it with one Java string made from `argument`. Returns
    // false when the class or method was not found, in which case nothing was called.
    virtual bool callStaticStringMethod(const JavaStaticMethod& method,
                                        const std::string& argument) = 0;

    HostInbox& inbox() { return inbox_; }

  private:
    HostInbox inbox_;
};

}  // namespace engine
