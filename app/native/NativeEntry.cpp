// The library's JNI surface: the load hook and the native methods of the engine's Java
// renderer, primer.engine.PrimerRenderer. Each turns Java values into the engine's and
// hands over to the process's NativeApp, which says from which threads each may come;
// nothing here keeps state of its own.
#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "app/native/NativeApp.h"
#include "app/native/ScriptLine.h"
#include "platform/jni/JniStrings.h"

using primer::NativeApp;

extern "C" {

// The VM calls this as it loads the library, before any native method below can run, so the bridge
// to the Java host has its VM from the start.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    jni::JniJavaHost::setVm(vm);
    // The VM refuses to load a library that returns a JNI version it does not support.
    return JNI_VERSION_1_4;
}

JNIEXPORT jstring JNICALL Java_primer_engine_PrimerRenderer_nativeConfigure(JNIEnv* env, jclass,
                                                                            jobjectArray args) {
    std::vector<std::string> list;
    // A null array counts as an empty list: configure is still called, with no flags.
    jsize n = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < n; ++i) {
        auto item = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        list.push_back(jni::fromJavaString(env, item));
        // Each element is a new local reference that would otherwise last until this method
        // returns; dropping it here keeps a long argument list from filling the reference table.
        env->DeleteLocalRef(item);
    }
    std::string error = NativeApp::configure(list);
    // Null tells Java that the flags were taken; any string is the reason they were not.
    return error.empty() ? nullptr : jni::newJavaString(env, error);
}

JNIEXPORT jstring JNICALL Java_primer_engine_PrimerRenderer_nativeSupply(JNIEnv* env, jclass,
                                                                         jobject assets,
                                                                         jobject log) {
    // Both objects arrive as local references, which end when this method returns; anything that
    // keeps them longer needs global references of its own.
    std::string error = NativeApp::supply(env, assets, log);
    return error.empty() ? nullptr : jni::newJavaString(env, error);
}

JNIEXPORT void JNICALL Java_primer_engine_PrimerRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                    jint height) {
    NativeApp::rendererInit(width, height);
}

JNIEXPORT jboolean JNICALL Java_primer_engine_PrimerRenderer_nativeFrame(JNIEnv*, jobject) {
    return NativeApp::frame(std::nullopt) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_primer_engine_PrimerRenderer_nativeFrameAt(JNIEnv*, jobject,
                                                                           jlong frameTimeNanos) {
    // Nanoseconds become seconds: 1500000000 gives 1.5. A double holds whole nanoseconds exactly
    // up to 2^53, about 104 days; past that the time is rounded by a nanosecond or so, far less
    // than a frame.
    return NativeApp::frame(double(frameTimeNanos) / 1e9) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_primer_engine_PrimerRenderer_nativeTouches(JNIEnv* env, jobject,
                                                                       jint phase, jintArray ids,
                                                                       jfloatArray xs,
                                                                       jfloatArray ys) {
    // The cast to Phase at the end relies on this range check: only 0 to 3 get through. A null
    // array or another phase drops the whole call silently.
    if (!ids || !xs || !ys || phase < 0 || phase > 3) return;
    jsize n = env->GetArrayLength(ids);
    // The copies below use the length of ids for all three arrays, so a shorter one would raise an
    // index exception in Java; unequal lengths drop the call instead.
    if (env->GetArrayLength(xs) != n || env->GetArrayLength(ys) != n) return;
    auto count = static_cast<std::size_t>(n);
    std::vector<jint> id(count);
    std::vector<jfloat> x(count), y(count);
    // The region calls copy into the vectors, so no Java array stays pinned and there is nothing
    // to release afterwards.
    env->GetIntArrayRegion(ids, 0, n, id.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    std::vector<std::pair<int, engine::Vec2>> touches;
    // Entries are matched by index: ids 4, 7 with xs 10, 20 and ys 30, 40 become touch 4 at (10,
    // 30) and touch 7 at (20, 40).
    for (std::size_t i = 0; i < id.size(); ++i) touches.push_back({int(id[i]), {x[i], y[i]}});
    NativeApp::touches(static_cast<engine::TouchDispatcher::Phase>(phase), touches);
}

JNIEXPORT void JNICALL Java_primer_engine_PrimerRenderer_voiceEnded(JNIEnv* env, jclass,
                                                                    jstring what) {
    // The word is passed on unchecked; PrimerApp::hostCalled is where known words are told from
    // unknown ones.
    NativeApp::voiceEnded(jni::fromJavaString(env, what));
}

JNIEXPORT jint JNICALL Java_primer_engine_PrimerRenderer_nativeCurrentPassage(JNIEnv*, jclass) {
    return NativeApp::currentPassage();
}

JNIEXPORT jstring JNICALL Java_primer_engine_PrimerRenderer_nativeAssessTake(JNIEnv* env, jclass,
                                                                             jshortArray pcm,
                                                                             jint rate,
                                                                             jint passage) {
    std::vector<jshort> samples;
    // A null take is not turned away here but goes on as zero samples, and the rate too is left
    // for assessTake to judge, since it can say what is wrong.
    if (pcm) {
        samples.resize(static_cast<std::size_t>(env->GetArrayLength(pcm)));
        env->GetShortArrayRegion(pcm, 0, jsize(samples.size()), samples.data());
    }
    std::string error;
    // jshort and int16_t are both signed 16-bit integers, so the samples are read in place without
    // a second copy.
    std::optional<std::string> json =
        NativeApp::assessTake(reinterpret_cast<const std::int16_t*>(samples.data()), samples.size(),
                              rate, passage, error);
    // Java gets only null on failure; the reason goes to the log, unlike nativeCommand, which
    // returns its message.
    if (!json) {
        NativeApp::diagnostics().line(engine::LogSink::Level::Warning, error);
        return nullptr;
    }
    return jni::newJavaString(env, *json);
}

JNIEXPORT jboolean JNICALL Java_primer_engine_PrimerRenderer_nativeKeepTake(JNIEnv* env, jclass,
                                                                            jshortArray pcm,
                                                                            jint rate) {
    // keepTake has no error text, so a bad rate is simply false. Both bounds are accepted: 8000
    // and 48000 pass, 7999 does not.
    if (!pcm || rate < 8000 || rate > 48000) return JNI_FALSE;
    std::vector<std::int16_t> samples(std::size_t(env->GetArrayLength(pcm)));
    env->GetShortArrayRegion(pcm, 0, jsize(samples.size()), samples.data());
    return NativeApp::keepTake(std::move(samples), int(rate)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jshortArray JNICALL Java_primer_engine_PrimerRenderer_nativeLatestTake(JNIEnv* env,
                                                                                 jclass,
                                                                                 jint rate) {
    if (rate < 8000 || rate > 48000) return nullptr;
    auto take = NativeApp::latestTake(int(rate));
    // Null and an empty array mean different things to the host: null sends it to its own last
    // take, while a passage without a take comes back as an array of length 0.
    if (!take) return nullptr;
    jshortArray out = env->NewShortArray(jsize(take->size()));
    // When the array cannot be allocated, an OutOfMemoryError is already pending; the copy is
    // skipped and Java sees the error on return.
    if (out) env->SetShortArrayRegion(out, 0, jsize(take->size()), take->data());
    return out;
}

JNIEXPORT jboolean JNICALL Java_primer_engine_PrimerRenderer_nativeHasWindow(JNIEnv*, jobject) {
    return NativeApp::hasWindow() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_primer_engine_PrimerRenderer_nativeFailure(JNIEnv* env, jobject) {
    std::string why = NativeApp::failure();
    return why.empty() ? nullptr : jni::newJavaString(env, why);
}

JNIEXPORT void JNICALL Java_primer_engine_PrimerRenderer_nativeKeyBack(JNIEnv*, jobject) {
    NativeApp::keyBack();
}

JNIEXPORT void JNICALL Java_primer_engine_PrimerRenderer_nativePause(JNIEnv*, jobject) {
    NativeApp::pause();
}

JNIEXPORT void JNICALL Java_primer_engine_PrimerRenderer_nativeResume(JNIEnv*, jobject) {
    NativeApp::resume();
}

JNIEXPORT jstring JNICALL Java_primer_engine_PrimerRenderer_nativeCommand(JNIEnv* env, jobject,
                                                                          jstring line) {
    std::string error = NativeApp::runCommand(jni::fromJavaString(env, line));
    return error.empty() ? nullptr : jni::newJavaString(env, error);
}

JNIEXPORT jstring JNICALL Java_primer_engine_PrimerRenderer_nativeParseScriptLine(
    JNIEnv* env, jclass, jbyteArray line, jboolean first, jdoubleArray command) {
    primer::ScriptLine::Numbers numbers{};
    // This check keeps the write to command in bounds. A longer array is accepted, and its
    // elements past the seventh are left as they were.
    if (!line || !command || env->GetArrayLength(command) < jsize(numbers.size()))
        return jni::newJavaString(env, "nativeParseScriptLine needs a line and 7 numbers");
    // The line comes as raw bytes, not as a Java string, so the parser sees the file's own
    // encoding, a leading byte order mark included.
    std::string bytes(std::size_t(env->GetArrayLength(line)), '\0');
    env->GetByteArrayRegion(line, 0, jsize(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
    std::string problem = primer::ScriptLine::read(bytes, first == JNI_TRUE, numbers);
    // The numbers are written even when the line is wrong: command then holds -1 and six zeros,
    // and only the returned message tells it from a blank line.
    env->SetDoubleArrayRegion(command, 0, jsize(numbers.size()), numbers.data());
    return problem.empty() ? nullptr : jni::newJavaString(env, problem);
}

}  // extern "C"
