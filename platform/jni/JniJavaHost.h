#pragma once

#include <jni.h>

#include "engine/services/JavaHost.h"
#include "engine/base/Log.h"
#include "engine/services/Trace.h"

namespace jni {

// The engine's calls into the app's Java host, over JNI. Each call looks the class and
// the static method up afresh (nothing is cached across calls), makes a Java string of
// the argument and calls the method on the calling thread, which must be one the VM
// knows: the one that drives the frames. It leaves the thread as it found it: no
// exception pending (a missing class or method, or an exception thrown by the method, is
// cleared and logged) and no local reference kept, however many calls are made.
//
// Traced like the platforms' stand-ins: "host setVideo record", or "host skipped
// setVideo record" when the class or method is not there (then nothing was called).
//
// Only void methods of one String ("(Ljava/lang/String;)V") are called; any other
// signature is refused with a log line.
class JniJavaHost : public engine::JavaHost {
  public:
    // The VM that JNI_OnLoad was handed: one per process, as JNI has it.
    static void setVm(JavaVM* vm) { vm_ = vm; }
    static JavaVM* vm() { return vm_; }

    JniJavaHost() = default;
    // Where calls are traced and failures logged: the platform's, which is built after the
    // bridge that it calls. Until then nothing is called.
    void bind(engine::Log& log, engine::Trace& trace) { log_ = &log, trace_ = &trace; }

    bool callStaticStringMethod(const engine::JavaStaticMethod& method,
                                const std::string& argument) override;

  private:
    // The current thread's JNI environment, or null (logged) when there is none.
    JNIEnv* environment();
    bool call(JNIEnv* env, const engine::JavaStaticMethod& method, const std::string& argument);
    // Clears a pending exception and logs it with `what`; false if there was none.
    bool clearException(JNIEnv* env, const std::string& what);

    static inline JavaVM* vm_ = nullptr;
    engine::Log* log_ = nullptr;
    engine::Trace* trace_ = nullptr;
};

}  // namespace jni
