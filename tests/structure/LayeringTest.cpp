#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each folder may include, from the repository root; the longest matching folder
// rules. Lower layers never see higher ones: the engine sees only itself, a backend the
// engine, the app (screens and scenes with it) the engine; the driver and the entry points
// (main/, and app/native/, the Java host's library) put it all together. Nothing includes an
// entry point from outside its own folder.
struct Layer {
    std::string folder;
    std::vector<std::string> mayInclude;
    bool entryPoint = false;
};

const std::vector<std::string> kApp = {"engine/", "practice/", "app/", "screens/", "scenes/"};
const std::vector<std::string> kAll = {"engine/",  "practice/", "platform/", "app/",
                                       "screens/", "scenes/",   "driver/"};

const std::vector<Layer> kLayers = {
    {"engine/", {"engine/"}},
    {"platform/headless/", {"engine/", "platform/headless/"}},
    {"platform/desktop/", {"engine/", "platform/desktop/"}},
    {"platform/jni/", {"engine/", "platform/jni/"}},
    {"platform/gles/", {"engine/", "platform/gles/"}},
    // The browser's backend draws with the GLES renderer (WebGL), its textures included.
    {"platform/web/", {"engine/", "platform/gles/", "platform/web/"}},
    // The take held against the passage's recitation: signal processing only, below the app
    // and knowing nothing of screens or backends.
    {"practice/", {"practice/"}},
    {"app/", kApp},
    {"screens/", kApp},
    {"scenes/", kApp},
    {"driver/", kAll},
    {"soak/", {"engine/", "practice/", "platform/", "app/", "screens/", "scenes/", "driver/", "soak/"}},
    {"main/", {"driver/", "soak/"}, true},
    {"app/native/",
     {"engine/", "practice/", "app/", "screens/", "scenes/", "driver/", "platform/jni/",
      "app/native/"},
     true},
    {"tools/", {"tools/"}},
};

// Folders outside the layering: they may use everything.
const std::vector<std::string> kUnlayered = {"tests/", "bench/", "fuzz/"};

// Headers of a platform (angle-bracket includes, by how their names start) and the only
// folders that may include them; everywhere else in the layers they are wrong.
struct PlatformHeaders {
    std::vector<std::string> starts;
    std::vector<std::string> folders;
};

const std::vector<PlatformHeaders> kPlatformHeaders = {
    {{"SDL.h", "SDL_", "SDL2/", "fontconfig/"}, {"platform/desktop/"}},
    {{"jni.h", "jni_md.h"}, {"platform/jni/", "app/native/"}},
    {{"emscripten.h", "emscripten/", "GLES2/", "GLES3/", "EGL/"},
     {"platform/web/", "platform/gles/"}},
};

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool startsWithAny(const std::string& text, const std::vector<std::string>& prefixes) {
    for (const auto& p : prefixes)
        if (startsWith(text, p)) return true;
    return false;
}

const Layer* layerOf(const std::string& path) {
    const Layer* best = nullptr;
    for (const Layer& l : kLayers)
        if (startsWith(path, l.folder) && (!best || l.folder.size() > best->folder.size()))
            best = &l;
    return best;
}

// A source that neither a layer nor the unlayered folders claim: a new folder the table
// must learn about before its includes are checked.
bool isInUnknownFolder(const std::string& path) {
    return !layerOf(path) && !startsWithAny(path, kUnlayered);
}

// The includes of `source` (at `path`, from the root) that its layer may not use, as
// "path:line: include": quoted includes of a layer it may not see, and angle-bracket
// includes of a platform's headers outside the folders that may use them.
std::vector<std::string> wrongWayIncludes(const std::string& path, const std::string& source) {
    std::vector<std::string> wrong;
    const Layer* layer = layerOf(path);
    if (!layer) return wrong;
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]*)\")");
    static const std::regex angled(R"(^\s*#\s*include\s*<([^>]*)>)");
    std::istringstream lines(source);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        std::smatch m;
        bool allowed = true;
        if (std::regex_search(line, m, quoted)) {
            const Layer* target = layerOf(m[1]);
            allowed = startsWithAny(m[1], layer->mayInclude) &&
                      !(target && target->entryPoint && target != layer);
        } else if (std::regex_search(line, m, angled)) {
            for (const auto& family : kPlatformHeaders)
                if (startsWithAny(m[1], family.starts))
                    allowed = startsWithAny(path, family.folders);
        } else {
            continue;
        }
        if (!allowed) wrong.push_back(path + ":" + std::to_string(n) + ": " + m[1].str());
    }
    return wrong;
}

TEST(Layering, NoSourceIncludesALayerItMayNotUse) {
    const fs::path root = PRIMER_SOURCE_DIR;
    std::vector<std::string> wrong;
    std::size_t checked = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string path = fs::relative(it->path(), root).generic_string();
        // Build folders and hidden ones hold no sources of ours.
        if (it->is_directory() && (startsWith(path, "build") || startsWith(path, "out") ||
                                   startsWith(it->path().filename().string(), "."))) {
            it.disable_recursion_pending();
            continue;
        }
        const auto ext = it->path().extension();
        if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        if (isInUnknownFolder(path)) {
            wrong.push_back(path + ": in a folder the layering table does not know");
            continue;
        }
        if (!layerOf(path)) continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        for (auto& w : wrongWayIncludes(path, text.str())) wrong.push_back(w);
        ++checked;
    }
    EXPECT_GT(checked, 100u);  // the walk found the sources
    std::string list;
    for (const auto& w : wrong) list += w + "\n";
    EXPECT_TRUE(wrong.empty()) << list;
}

// The check itself: includes going down or sideways within a layer pass, up or across do
// not, whatever the spacing.
TEST(Layering, WrongWayIncludesAreFound) {
    const std::string source =
        "#include <vector>\n"
        "#include \"engine/core/Node.h\"\n"
        "#  include \"screens/home/Home.h\"\n"
        "#include \"scenes/SceneLayer.h\"\n"
        "#include \"platform/headless/TraceWriter.h\"\n";
    EXPECT_EQ(wrongWayIncludes("engine/core/Node.cpp", source),
              (std::vector<std::string>{"engine/core/Node.cpp:3: screens/home/Home.h",
                                        "engine/core/Node.cpp:4: scenes/SceneLayer.h",
                                        "engine/core/Node.cpp:5: platform/headless/TraceWriter.h"}));
    EXPECT_EQ(
        wrongWayIncludes("screens/home/Home.cpp", source),
        (std::vector<std::string>{"screens/home/Home.cpp:5: platform/headless/TraceWriter.h"}));
    EXPECT_TRUE(wrongWayIncludes("driver/Driver.cpp", source).empty());
    EXPECT_TRUE(wrongWayIncludes("tests/engine/NodeTest.cpp", source).empty());
    EXPECT_EQ(wrongWayIncludes("platform/desktop/SdlAudio.cpp",
                               "#include \"platform/headless/HeadlessAudio.h\"\n"),
              (std::vector<std::string>{
                  "platform/desktop/SdlAudio.cpp:1: platform/headless/HeadlessAudio.h"}));
}

// The entry points of the Java host's library sit above the driver, beside main/: they may
// put the driver and the JNI bridge together, but no other backend; the rest of app/ may
// use neither the driver nor a backend.
TEST(Layering, NativeEntryPointsAreAnEntryPointAndTheRestOfTheAppIsNot) {
    const std::string source =
        "#include \"driver/Driver.h\"\n"
        "#include \"platform/jni/JniJavaHost.h\"\n"
        "#include \"platform/desktop/SdlAudio.h\"\n"
        "#include \"app/shell/Launcher.h\"\n";
    EXPECT_EQ(
        wrongWayIncludes("app/native/NativeApp.cpp", source),
        (std::vector<std::string>{"app/native/NativeApp.cpp:3: platform/desktop/SdlAudio.h"}));
    EXPECT_EQ(wrongWayIncludes("app/shell/PrimerApp.cpp", source),
              (std::vector<std::string>{"app/shell/PrimerApp.cpp:1: driver/Driver.h",
                                        "app/shell/PrimerApp.cpp:2: platform/jni/JniJavaHost.h",
                                        "app/shell/PrimerApp.cpp:3: platform/desktop/SdlAudio.h"}));
    // Nothing below may include the entry points.
    EXPECT_EQ(wrongWayIncludes("driver/Driver.cpp", "#include \"app/native/NativeApp.h\"\n"),
              (std::vector<std::string>{"driver/Driver.cpp:1: app/native/NativeApp.h"}));
}

// A platform's own headers, by angle brackets: each family only in the folders that
// implement that platform; standard and other library headers anywhere.
TEST(Layering, PlatformHeadersStayInTheirBackends) {
    struct Case {
        const char* path;
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/desktop/SdlAudio.cpp", "SDL.h", true},
        {"platform/desktop/SdlAudio.cpp", "SDL_mixer.h", true},
        {"platform/desktop/FontLocator.cpp", "fontconfig/fontconfig.h", true},
        {"engine/core/Node.cpp", "SDL.h", false},
        {"driver/DesktopTarget.cpp", "SDL2/SDL_video.h", false},
        {"screens/home/Home.cpp", "SDL_image.h", false},
        {"platform/headless/HeadlessAudio.cpp", "SDL_mixer.h", false},
        {"platform/jni/JniJavaHost.h", "jni.h", true},
        {"app/native/NativeEntry.cpp", "jni.h", true},
        {"app/shell/PrimerApp.cpp", "jni.h", false},
        {"driver/Driver.cpp", "jni.h", false},
        {"platform/desktop/SdlAudio.cpp", "jni.h", false},
        {"platform/web/WebAudio.cpp", "emscripten.h", true},
        {"platform/web/WebInput.cpp", "emscripten/html5.h", true},
        {"platform/gles/GlesRenderer.cpp", "GLES2/gl2.h", true},
        {"platform/web/WebCanvas.cpp", "GLES3/gl3.h", true},
        {"platform/gles/GlesContext.cpp", "EGL/egl.h", true},
        {"platform/gles/GlesRenderer.cpp", "SDL.h", false},
        {"platform/web/WebAudio.cpp", "jni.h", false},
        {"platform/desktop/SdlRenderer.cpp", "GLES2/gl2.h", false},
        {"engine/services/Renderer.h", "emscripten.h", false},
        {"app/native/NativeEntry.cpp", "GLES2/gl2.h", false},
        {"engine/core/Node.cpp", "vector", true},
        {"engine/assets/PropertyList.cpp", "pugixml.hpp", true},
        {"tests/platform/desktop/TextTest.cpp", "SDL_ttf.h", true},
        {"bench/ReadingBench.cpp", "jni.h", true},
    };
    for (const Case& c : cases) {
        const std::string path = c.path;
        const std::string include = c.include;
        const auto wrong = wrongWayIncludes(path, "#include <" + include + ">\n");
        EXPECT_EQ(wrong.empty(), c.allowed) << path << " including <" << include << ">";
        if (!c.allowed) {
            EXPECT_EQ(wrong, (std::vector<std::string>{path + ":1: " + include})) << path;
        }
    }
}

// A folder the table does not know is an error of its own, so a new backend or layer
// cannot slip past the rule unchecked.
TEST(Layering, FoldersOutsideTheTableAreFound) {
    struct Case {
        const char* path;
        bool unknown;
    };
    const Case cases[] = {
        {"platform/metal/MetalRenderer.cpp", true},
        {"platform/Backend.h", true},
        {"network/Client.cpp", true},
        {"Stray.cpp", true},
        {"platform/gles/GlesRenderer.cpp", false},
        {"platform/web/WebAudio.cpp", false},
        {"platform/headless/HeadlessAudio.cpp", false},
        {"app/native/NativeEntry.cpp", false},
        {"screens/home/Home.cpp", false},
        {"tests/engine/NodeTest.cpp", false},
        {"bench/ReadingBench.cpp", false},
        {"fuzz/entries/ScriptEntry.cpp", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isInUnknownFolder(c.path), c.unknown) << c.path;
}

}  // namespace
