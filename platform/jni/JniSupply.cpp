/*
 * Carries asset bytes and log lines between the engine and two Java objects. The constructors look
 * up the method ids once; each later call fetches the environment of its own thread, since a
 * JNIEnv belongs to one thread while global references and method ids serve them all. An asset
 * read goes from size to limit to array, and a step that fails ends it with an empty optional. Log
 * lines that Java cannot take fall back to standard error.
 */
#include "platform/jni/JniSupply.h"

#include <cstdio>
#include <deque>
#include <limits>

#include "platform/jni/JniJavaHost.h"
#include "platform/jni/JniStrings.h"
#include "platform/jni/LocalRef.h"

namespace jni {

namespace {

jmethodID methodOf(JNIEnv* env, jobject object, const char* name, const char* signature) {
    if (!object) return nullptr;
    LocalRef cls(env, env->GetObjectClass(object));
    return env->GetMethodID(static_cast<jclass>(cls.get()), name, signature);
}

}  // namespace

JNIEnv* currentEnvironment() {
    void* env = nullptr;
    JavaVM* vm = JniJavaHost::vm();
    // GetEnv does not attach a thread; for one the VM does not know it returns an error, and the
    // caller gets null.
    if (!vm || vm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

JniAssets::JniAssets(JNIEnv* env, jobject source, engine::LogSink& report,
                     std::function<void(bool)> waiting)
    : source_(env, source), report_(report), waiting_(std::move(waiting)) {
    size_ = methodOf(env, source, "assetSize", "(Ljava/lang/String;)J");
    // A failed first lookup leaves an exception pending, and no further lookup may be made until
    // it is cleared.
    if (size_) read_ = methodOf(env, source, "readAsset", "(Ljava/lang/String;)[B");
}

template <class Call>
auto JniAssets::hostCall(Call call) const {
    // A Java exception does not unwind C++ frames, so the closing false is told even when the call
    // threw. The exception is still pending then; failed() deals with it afterwards.
    if (waiting_) waiting_(true);
    auto result = call();
    if (waiting_) waiting_(false);
    return result;
}

bool JniAssets::failed(JNIEnv* env, const std::string& what) const {
    if (!env->ExceptionCheck()) return false;
    // Cleared before reporting, because the report may itself go to a Java sink, which cannot be
    // called with an exception pending.
    env->ExceptionClear();
    report_.line(engine::LogSink::Level::Warning, "asset source: " + what + " threw");
    return true;
}

std::optional<std::uint64_t> JniAssets::size(const std::string& name) const {
    JNIEnv* env = currentEnvironment();
    if (!env || name.empty()) return std::nullopt;
    LocalRef text(env, newJavaString(env, name));
    if (failed(env, "assetSize(" + name + ")") || !text.get()) return std::nullopt;
    jlong bytes = hostCall([&] { return env->CallLongMethod(source_.get(), size_, text.get()); });
    // The exception is checked first, as the number returned by a call that threw means nothing.
    if (failed(env, "assetSize(" + name + ")") || bytes < 0) return std::nullopt;
    return std::uint64_t(bytes);
}

std::optional<std::string> JniAssets::readFile(const std::string& name) const {
    // A Java array holds at most 2^31 - 1 bytes.
    return readWithin(name, std::uint64_t(std::numeric_limits<jint>::max()), nullptr);
}

std::optional<std::string> JniAssets::readWithin(const std::string& name, std::uint64_t limit,
                                                 std::optional<std::uint64_t>* tooLarge) const {
    auto expected = size(name);
    if (!expected) return std::nullopt;
    // With a limit of 100 and a size of 250, tooLarge becomes 250 and readAsset is not called.
    // Other failures leave tooLarge untouched, which lets a caller tell them apart.
    if (*expected > limit) {
        if (tooLarge) *tooLarge = *expected;
        return std::nullopt;
    }
    JNIEnv* env = currentEnvironment();
    if (!env) return std::nullopt;
    LocalRef text(env, newJavaString(env, name));
    if (failed(env, "readAsset(" + name + ")") || !text.get()) return std::nullopt;
    LocalRef array(
        env, hostCall([&] { return env->CallObjectMethod(source_.get(), read_, text.get()); }));
    if (failed(env, "readAsset(" + name + ")") || !array.get()) return std::nullopt;
    auto bytes = static_cast<jbyteArray>(array.get());
    jsize length = env->GetArrayLength(bytes);
    if (std::uint64_t(length) > limit) {
        // Whatever the size said: such bytes are not copied.
        if (tooLarge) *tooLarge = std::uint64_t(length);
        return std::nullopt;
    }
    if (std::uint64_t(length) != *expected) {
        report_.line(engine::LogSink::Level::Warning,
                     "asset source: " + name + " gave " + std::to_string(length) +
                         " bytes, not the " + std::to_string(*expected) + " of its size");
        return std::nullopt;
    }
    // An array of length 0 gives an empty string, not an empty optional: the asset exists.
    std::string out(std::size_t(length), '\0');
    env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(out.data()));
    return out;
}

JniLogSink::JniLogSink(JNIEnv* env, jobject sink) : sink_(env, sink) {
    log_ = methodOf(env, sink, "log", "(ILjava/lang/String;)V");
}

void JniLogSink::line(Level level, std::string_view text) {
    // The sinks running on this thread, innermost first, each with the lines held for it.
    struct Running {
        const JniLogSink* sink;
        std::deque<std::pair<Level, std::string>> held;
        Running* outer;
    };
    thread_local Running* running = nullptr;
    // The whole chain is searched, not just its innermost entry: sink A may log to B, which logs
    // to A again.
    for (Running* r = running; r; r = r->outer) {
        if (r->sink == this) {
            // The text is copied, since the view may be gone by the time the line is delivered.
            r->held.emplace_back(level, text);
            return;
        }
    }
    Running self{this, {}, running};
    running = &self;
    deliver(level, text);
    // Delivering a held line may add more at the back, so the loop runs until none are left. If
    // the sink logs b and c while taking a, and d while taking b, the order is a, b, c, d.
    while (!self.held.empty()) {
        auto next = std::move(self.held.front());
        self.held.pop_front();
        deliver(next.first, next.second);
    }
    running = self.outer;
}

void JniLogSink::deliver(Level level, std::string_view text) {
    JNIEnv* env = currentEnvironment();
    if (env) {
        LocalRef javaText(env, newJavaString(env, text));
        if (javaText.get()) {
            env->CallVoidMethod(sink_.get(), log_, jint(level == Level::Warning ? 1 : 0),
                                javaText.get());
            if (!env->ExceptionCheck()) return;
        }
        // Reached when the string could not be made or the sink threw; either way the thread goes
        // on with no exception pending.
        env->ExceptionClear();
    }
    engine::StderrLogSink().line(level, text);
}

}  // namespace jni
