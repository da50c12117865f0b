#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace jni {

// Java strings are UTF-16; the engine's are UTF-8. A malformed UTF-8 sequence becomes
// U+FFFD, and so does a lone surrogate on the way back, so neither direction hands the
// VM (or the engine) bytes it must not see. JNI's own "modified UTF-8" is not used: it
// differs from UTF-8 for characters outside the BMP and for U+0000.
std::u16string utf16FromUtf8(std::string_view utf8);
std::string utf8FromUtf16(std::u16string_view utf16);

// A new local reference (the caller deletes it), or null with an OutOfMemoryError pending.
jstring newJavaString(JNIEnv* env, std::string_view utf8);
// The text of a Java string; empty for null.
std::string fromJavaString(JNIEnv* env, jstring text);

}  // namespace jni
