// A test library that calls the Java-host bridge directly, many times inside one native
// call, so that a local reference kept per call would pile up where -Xcheck:jni sees it.
#include <jni.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/jni/JniJavaHost.h"
#include "platform/jni/JniStrings.h"

namespace {

class Lines : public engine::Log, public engine::Trace {
  public:
    void write(std::string_view line) override { lines.push_back("log " + std::string(line)); }
    void event(std::string_view kind, std::string_view details) override {
        lines.push_back(std::string(kind) + " " + std::string(details));
    }
    std::vector<std::string> lines;
};

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    jni::JniJavaHost::setVm(vm);
    return JNI_VERSION_1_4;
}

// Calls className.name(signature) with `argument` `times` times; returns the log and trace
// lines of the calls (each distinct line once, in the order first seen), then "called N"
// with the calls that reached the method.
JNIEXPORT jobjectArray JNICALL Java_primer_jvmtest_BridgeProbe_callMany(
    JNIEnv* env, jclass, jstring className, jstring name, jstring signature, jstring argument,
    jint times) {
    Lines out;
    jni::JniJavaHost host;
    host.bind(out, out);
    engine::JavaStaticMethod method{jni::fromJavaString(env, className),
                                    jni::fromJavaString(env, name),
                                    jni::fromJavaString(env, signature)};
    std::string arg = jni::fromJavaString(env, argument);
    int called = 0;
    for (jint i = 0; i < times; ++i) {
        called += host.callStaticStringMethod(method, arg) ? 1 : 0;
        if (env->ExceptionCheck()) {
            out.lines.push_back("exception pending after a call");
            env->ExceptionClear();
        }
    }
    std::vector<std::string> lines;
    for (const std::string& l : out.lines)
        if (std::find(lines.begin(), lines.end(), l) == lines.end()) lines.push_back(l);
    lines.push_back("called " + std::to_string(called));
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray result = env->NewObjectArray(jsize(lines.size()), stringClass, nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        jstring s = jni::newJavaString(env, lines[i]);
        env->SetObjectArrayElement(result, jsize(i), s);
        env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(stringClass);
    return result;
}

}  // extern "C"
