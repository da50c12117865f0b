/*
 * Carries one engine call into Java: callStaticStringMethod() gets the thread's environment, and
 * call() checks the signature, looks up class and method, and calls. A JNI step that fails goes
 * through clearException() before the next one. setVm() and bind() must both have run, or nothing
 * is called.
 */
#include "platform/jni/JniJavaHost.h"

#include "platform/jni/JniStrings.h"
#include "platform/jni/LocalRef.h"

namespace jni {

namespace {

// The parameter part of a signature; the return type follows it.
constexpr std::string_view kStringArgument = "(Ljava/lang/String;)";

}  // namespace

JNIEnv* JniJavaHost::environment() {
    void* env = nullptr;
    // GetEnv only asks; it doesn't attach the thread, so one that the VM doesn't know ends here
    // with null.
    if (!vm_ || vm_->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) {
        log_->write(vm_ ? "Java host: this thread is not attached to the VM"
                        : "Java host: no VM (the library was not loaded by one)");
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

bool JniJavaHost::clearException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    LocalRef thrown(env, env->ExceptionOccurred());
    // JNI allows hardly any call while an exception is pending, so it is fetched and cleared
    // before the lookups that describe it.
    env->ExceptionClear();
    std::string description = "an exception";
    LocalRef objectClass(env, env->FindClass("java/lang/Object"));
    jmethodID toString = objectClass.get()
                             ? env->GetMethodID(static_cast<jclass>(objectClass.get()), "toString",
                                                "()Ljava/lang/String;")
                             : nullptr;
    if (toString && thrown.get()) {
        LocalRef text(env, env->CallObjectMethod(thrown.get(), toString));
        if (env->ExceptionCheck())
            env->ExceptionClear();  // a toString that throws tells nothing more
        else if (text.get())
            description = fromJavaString(env, static_cast<jstring>(text.get()));
    } else if (env->ExceptionCheck()) {
        // Here the lookup of Object or toString itself failed and left an exception of its own.
        env->ExceptionClear();
    }
    log_->printf("Java host: %s: %s", what.c_str(), description.c_str());
    return true;
}

bool JniJavaHost::call(JNIEnv* env, const engine::JavaStaticMethod& method,
                       const std::string& argument) {
    const std::string& sig = method.signature;
    // Exactly one letter may follow the prefix: "(Ljava/lang/String;)V" gives 'V', while an object
    // return type is longer and gives '?'.
    char result = sig.size() == kStringArgument.size() + 1 &&
                          sig.compare(0, kStringArgument.size(), kStringArgument) == 0
                      ? sig.back()
                      : '?';
    if (result != 'V') {
        log_->printf("Java host: %s%s is not a void method of one String; not called",
                     method.name.c_str(), sig.c_str());
        return false;
    }
    LocalRef cls(env, env->FindClass(method.className.c_str()));
    if (!cls.get()) {
        clearException(env, "class " + method.className + " not found");
        return false;
    }
    auto clazz = static_cast<jclass>(cls.get());
    jmethodID id = env->GetStaticMethodID(clazz, method.name.c_str(), sig.c_str());
    if (!id) {
        clearException(env, "no static method " + method.name + sig + " on " + method.className);
        return false;
    }
    LocalRef text(env, newJavaString(env, argument));
    if (!text.get()) {
        clearException(env, "no Java string for " + method.name);
        return false;
    }
    // Traced before the call, so this event comes ahead of any that the Java method causes while
    // it runs.
    trace_->event("host", method.name + " " + argument);
    env->CallStaticVoidMethod(clazz, id, text.get());
    // A method that threw was still called, so the result stays true and no "skipped" event
    // follows.
    clearException(env, method.name + " " + argument + " threw");
    return true;
}

bool JniJavaHost::callStaticStringMethod(const engine::JavaStaticMethod& method,
                                         const std::string& argument) {
    if (!log_ || !trace_) return false;
    JNIEnv* env = environment();
    if (env && call(env, method, argument)) return true;
    trace_->event("host", "skipped " + method.name + " " + argument);
    return false;
}

}  // namespace jni
