// libprimer.so as a Java host sees it: loadable on its own, its JNI entry points exported,
// JNI_OnLoad's version, and no libjvm among what it needs. The JVM tests (tests/java)
// run it in a real VM.
#if PRIMER_HAVE_JNI

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <link.h>

#include <string>

namespace {

int countJvms(dl_phdr_info* info, size_t, void* count) {
    if (info->dlpi_name && std::string(info->dlpi_name).find("libjvm") != std::string::npos)
        ++*static_cast<int*>(count);
    return 0;
}

TEST(NativeLibrary, LoadsWithoutAJvmExportsItsEntryPointsAndAsksForJni14) {
    void* lib = dlopen(PRIMER_NATIVE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    int jvms = 0;
    dl_iterate_phdr(countJvms, &jvms);
    EXPECT_EQ(jvms, 0) << "libprimer.so pulled in a libjvm";

    for (const char* name : {"Java_primer_engine_PrimerRenderer_nativeInit",
                             "Java_primer_engine_PrimerRenderer_nativeFrame",
                             "Java_primer_engine_PrimerRenderer_nativeTouches",
                             "Java_primer_engine_PrimerRenderer_nativeKeyBack",
                             "Java_primer_engine_PrimerRenderer_nativePause",
                             "Java_primer_engine_PrimerRenderer_nativeResume"})
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
    // Only the JNI surface is exported: the engine inside stays the library's own.
    EXPECT_EQ(dlsym(lib, "_ZN6engine8Director8mainLoopEf"), nullptr);

    using OnLoad = jint (*)(JavaVM*, void*);
    auto onLoad = reinterpret_cast<OnLoad>(dlsym(lib, "JNI_OnLoad"));
    ASSERT_NE(onLoad, nullptr);
    // It only keeps the VM for later, so any pointer does here.
    int notAVm = 0;
    EXPECT_EQ(onLoad(reinterpret_cast<JavaVM*>(&notAVm), nullptr), 0x00010004);
    dlclose(lib);
}

}  // namespace

#endif  // PRIMER_HAVE_JNI
