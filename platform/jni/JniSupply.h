#pragma once

#include <jni.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/LogSink.h"
#include "engine/services/AssetFiles.h"

namespace jni {

// A Java object the native side keeps: a global reference and its class's method ids,
// taken on the thread that hands it over. The reference is kept until release(); a host
// hands its objects over once, before the app starts, so nothing is released at exit
// (the VM may be going down then).
class JavaObject {
  public:
    JavaObject(JNIEnv* env, jobject object) : object_(env->NewGlobalRef(object)) {}
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;
    void release(JNIEnv* env) {
        if (object_) env->DeleteGlobalRef(object_);
        object_ = nullptr;
    }
    jobject get() const { return object_; }

  private:
    jobject object_;
};

// The calling thread's JNI environment, or null when it is not attached to the VM.
JNIEnv* currentEnvironment();

// The host's assets as bytes, in the manner of a phone's asset manager, over a Java
// primer.engine.AssetSource: `long assetSize(String)` first (-1: no such asset), then
// `byte[] readAsset(String)`, so that a reader with a bound refuses a huge asset on its
// size before any byte crosses. An asset whose bytes differ in length from the size it
// was given is refused too. Called on any thread attached to the VM; a Java exception is
// cleared and told to `report` (the asset then counts as missing). `waiting` (if set) is
// told true before each call into the source and false after it, on the calling thread,
// so that others need not wait behind a slow source.
class JniAssets : public engine::AssetFiles {
  public:
    // Null object ids (a class without the two methods) leave the exception pending for
    // the caller and make valid() false.
    JniAssets(JNIEnv* env, jobject source, engine::LogSink& report,
              std::function<void(bool)> waiting = {});
    bool valid() const { return size_ && read_; }
    void release(JNIEnv* env) { source_.release(env); }

    [[nodiscard]] std::optional<std::string> readFile(const std::string& name) const override;
    // The size is asked once, and bytes beyond `limit` are refused whatever it said.
    [[nodiscard]] std::optional<std::string> readWithin(
        const std::string& name, std::uint64_t limit,
        std::optional<std::uint64_t>* tooLarge) const override;
    bool exists(const std::string& name) const override { return size(name).has_value(); }
    std::optional<std::uint64_t> size(const std::string& name) const override;
    std::optional<std::string> fullPath(const std::string&) const override { return {}; }

  private:
    bool failed(JNIEnv* env, const std::string& what) const;
    // The Java call `call` (one into the source), with `waiting_` told around it.
    template <class Call>
    auto hostCall(Call call) const;

    JavaObject source_;
    jmethodID size_ = nullptr;
    jmethodID read_ = nullptr;
    engine::LogSink& report_;
    std::function<void(bool)> waiting_;
};

// The host's log, over a Java primer.engine.LogSink: `void log(int level, String line)`,
// level 0 a debug line, 1 a warning. A thread that the VM does not know, or a sink that
// throws, writes the line to standard error instead. A line written on a thread while the
// sink runs there (the refusal of a call the sink made back into the library) is held and
// handed to the sink once it returns: the sink is never entered from inside itself.
class JniLogSink : public engine::LogSink {
  public:
    JniLogSink(JNIEnv* env, jobject sink);
    bool valid() const { return log_; }
    void release(JNIEnv* env) { sink_.release(env); }
    void line(Level level, std::string_view text) override;

  private:
    void deliver(Level level, std::string_view text);

    JavaObject sink_;
    jmethodID log_ = nullptr;
};

}  // namespace jni
