#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each folder may include, from the repository root; the longest matching folder
// rules. Lower layers never see higher ones. The engine, bottom up: base; the service
// interfaces over it; the settings file and the asset readers beside each other over the
// services; input over the services; the scene graph (core) over all of these; actions over the
// core; widgets (ui) over the whole engine. A backend sees the engine; the app's floors go
// up from the design-space helpers through the scene layers and the screens (a screen opens
// a scene, a scene never a screen) to the application object; the driver and the entry
// points (main/, and app/native/, the Java host's library) put it all together. Nothing
// includes an entry point from outside its own folder.
struct Layer {
    std::string folder;
    std::vector<std::string> mayInclude;
    bool entryPoint = false;
};

const std::vector<Layer> kLayers = {
    {"engine/base/", {"engine/base/"}},
    {"engine/services/", {"engine/base/", "engine/services/"}},
    {"engine/store/", {"engine/base/", "engine/services/", "engine/store/"}},
    {"engine/assets/", {"engine/base/", "engine/services/", "engine/assets/"}},
    // Input reads the host's inbox (a service) for the calls it hands on.
    {"engine/input/", {"engine/base/", "engine/services/", "engine/input/"}},
    {"engine/core/",
     {"engine/base/", "engine/services/", "engine/assets/", "engine/input/", "engine/core/"}},
    {"engine/actions/",
     {"engine/base/", "engine/services/", "engine/assets/", "engine/input/", "engine/core/",
      "engine/actions/"}},
    {"engine/ui/", {"engine/"}},
    {"platform/headless/", {"engine/", "platform/headless/"}},
    // The desktop's voice host keeps its takes in the practice log.
    {"platform/desktop/", {"engine/", "platform/practicelog/", "platform/desktop/"}},
    // The practice log: takes in SQLite, shared by the desktop and the Java host's library.
    {"platform/practicelog/", {"engine/", "platform/practicelog/"}},
    {"platform/jni/", {"engine/", "platform/jni/"}},
    {"platform/gles/", {"engine/", "platform/gles/"}},
    // The browser's backend draws with the GLES renderer (WebGL), its textures included.
    {"platform/web/", {"engine/", "platform/gles/", "platform/web/"}},
    // The take held against the passage's recitation: signal processing only, below the app
    // and knowing nothing of screens or backends.
    {"practice/", {"practice/"}},
    {"app/design/", {"engine/", "practice/", "app/design/"}},
    {"scenes/", {"engine/", "practice/", "app/design/", "scenes/"}},
    {"screens/", {"engine/", "practice/", "app/design/", "scenes/", "screens/"}},
    {"app/shell/", {"engine/", "practice/", "app/design/", "scenes/", "screens/", "app/shell/"}},
    {"driver/",
     {"engine/", "practice/", "platform/", "app/design/", "app/shell/", "screens/", "scenes/",
      "driver/"}},
    {"soak/",
     {"engine/", "practice/", "platform/", "app/design/", "app/shell/", "screens/", "scenes/",
      "driver/", "soak/"}},
    {"main/",
     {"engine/", "practice/", "platform/", "app/design/", "app/shell/", "screens/", "scenes/",
      "driver/", "soak/", "main/"},
     true},
    {"app/native/",
     {"engine/", "practice/", "app/design/", "app/shell/", "screens/", "scenes/", "driver/",
      "platform/jni/", "platform/practicelog/", "app/native/"},
     true},
    {"tools/", {"tools/"}},
};

// Folders outside the layering: they may use everything.
const std::vector<std::string> kUnlayered = {"tests/", "bench/", "fuzz/"};

// Headers of a platform (angle-bracket includes, by how their names start) and the only
// folders that may include them; everywhere else in the layers they are wrong. Written out
// only where they are included: a backend's header may show its platform's types to whoever
// may use that backend, and the quoted includes, followed through, keep every other layer
// away from the backend itself.
struct PlatformHeaders {
    std::vector<std::string> starts;
    std::vector<std::string> folders;
};

const std::vector<PlatformHeaders> kPlatformHeaders = {
    {{"SDL.h", "SDL_", "SDL2/", "fontconfig/"}, {"platform/desktop/"}},
    {{"jni.h", "jni_md.h"}, {"platform/jni/", "app/native/"}},
    {{"sqlite3.h", "vorbis/"}, {"platform/practicelog/"}},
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

struct Include {
    int line = 0;
    std::string name;
    bool angled = false;
};

std::vector<Include> includesOf(const std::string& source) {
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]*)\")");
    static const std::regex angled(R"(^\s*#\s*include\s*<([^>]*)>)");
    std::vector<Include> found;
    std::istringstream lines(source);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        std::smatch m;
        if (std::regex_search(line, m, quoted))
            found.push_back({n, m[1].str(), false});
        else if (std::regex_search(line, m, angled))
            found.push_back({n, m[1].str(), true});
    }
    return found;
}

// The sources by path from the root, each with its includes; a quoted include names a path
// from the root, so a header's own includes are found by its name.
using IncludeMap = std::map<std::string, std::vector<Include>>;

bool quotedAllowed(const Layer& layer, const std::string& target) {
    const Layer* to = layerOf(target);
    return startsWithAny(target, layer.mayInclude) && !(to && to->entryPoint && to != &layer);
}

bool angledAllowed(const std::string& path, const std::string& target) {
    for (const auto& family : kPlatformHeaders)
        if (startsWithAny(target, family.starts)) return startsWithAny(path, family.folders);
    return true;
}

// Every project header that `header` brings along through its own includes (itself
// included), each with the chain it came by ("a.h > b.h"), the shortest first.
std::vector<std::pair<std::string, std::string>> broughtBy(const std::string& header,
                                                           const IncludeMap& includes) {
    std::vector<std::pair<std::string, std::string>> reached{{header, header}};
    std::set<std::string> seen{header};
    for (std::size_t i = 0; i < reached.size(); ++i) {
        const auto it = includes.find(reached[i].first);
        if (it == includes.end()) continue;
        for (const Include& inc : it->second)
            if (!inc.angled && seen.insert(inc.name).second)
                reached.emplace_back(inc.name, reached[i].second + " > " + inc.name);
    }
    return reached;
}

// The includes of the source at `path` (from the root) that its layer may not use, as
// "path:line: include", or "path:line: include > ... > header" for a header that a
// permitted include brings along: quoted includes of a layer it may not see, directly or
// through any header they include, and angle-bracket includes of a platform's headers
// outside the folders that may use them. A wrong include is named wherever it is written;
// one brought along, once, by the first include that brings it.
std::vector<std::string> wrongWayIncludes(const std::string& path, const IncludeMap& includes) {
    std::vector<std::string> wrong;
    const Layer* layer = layerOf(path);
    const auto own = includes.find(path);
    if (!layer || own == includes.end()) return wrong;
    std::set<std::string> named;
    for (const Include& inc : own->second) {
        const std::string at = path + ":" + std::to_string(inc.line) + ": ";
        if (inc.angled) {
            if (!angledAllowed(path, inc.name)) wrong.push_back(at + inc.name);
            continue;
        }
        for (const auto& [header, chain] : broughtBy(inc.name, includes))
            if (!quotedAllowed(*layer, header) &&
                (named.insert(header).second || header == inc.name))
                wrong.push_back(at + chain);
    }
    return wrong;
}

// The same for one source of its own, against the tree's headers in `includes`.
std::vector<std::string> wrongWayIncludes(const std::string& path, const std::string& source,
                                          IncludeMap includes = {}) {
    includes[path] = includesOf(source);
    return wrongWayIncludes(path, includes);
}

TEST(Layering, NoSourceIncludesALayerItMayNotUse) {
    const fs::path root = PRIMER_SOURCE_DIR;
    std::vector<std::string> wrong;
    IncludeMap includes;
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
        includes[path] = includesOf(text.str());
    }
    for (const auto& source : includes)
        for (auto& w : wrongWayIncludes(source.first, includes)) wrong.push_back(w);
    EXPECT_GT(includes.size(), 100u);  // the walk found the sources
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
    EXPECT_EQ(
        wrongWayIncludes("engine/core/Node.cpp", source),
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

// A quoted include written in a source at `path`, and whether its layer may have it.
struct IncludeCase {
    const char* path;
    const char* include;
    bool allowed;
};

template <std::size_t N>
void expectAllowed(const IncludeCase (&cases)[N]) {
    for (const IncludeCase& c : cases) {
        const auto wrong =
            wrongWayIncludes(c.path, std::string("#include \"") + c.include + "\"\n");
        EXPECT_EQ(wrong.empty(), c.allowed) << c.path << " including " << c.include;
    }
}

// The engine's floors, bottom up: each sees only those below it and itself.
TEST(Layering, EngineFloorsSeeOnlyTheFloorsBelow) {
    const IncludeCase cases[] = {
        {"engine/base/Log.cpp", "engine/base/Geometry.h", true},
        {"engine/base/Log.cpp", "engine/services/Trace.h", false},
        {"engine/services/Services.h", "engine/base/Log.h", true},
        {"engine/services/Services.h", "engine/assets/TextureCache.h", false},
        {"engine/store/FileSettings.cpp", "engine/services/Settings.h", true},
        {"engine/store/FileSettings.cpp", "engine/assets/PropertyList.h", false},
        {"engine/assets/TextureCache.cpp", "engine/store/FileLock.h", false},
        {"engine/input/TouchDispatcher.h", "engine/base/Geometry.h", true},
        {"engine/input/HostCallDispatcher.h", "engine/services/HostInbox.h", true},
        {"engine/input/TouchDispatcher.h", "engine/assets/TextureCache.h", false},
        {"engine/input/TouchDispatcher.h", "engine/core/Node.h", false},
        {"engine/core/Node.h", "engine/assets/TextureCache.h", true},
        {"engine/core/Node.h", "engine/input/TouchDispatcher.h", true},
        {"engine/core/Node.h", "engine/actions/Actions.h", false},
        {"engine/core/Director.cpp", "engine/store/FileSettings.h", false},
        {"engine/actions/Animate.h", "engine/core/Sprite.h", true},
        {"engine/actions/Animate.h", "engine/ui/Menu.h", false},
        {"engine/ui/Menu.h", "engine/actions/Actions.h", true},
        {"engine/ui/Menu.h", "engine/store/FileLock.h", true},
        {"engine/ui/Menu.h", "app/design/HitTest.h", false},
    };
    expectAllowed(cases);
}

// The app's floors: design-space helpers, scene layers, screens, the application object. A
// screen may open a scene layer; a scene layer never names a screen, nor a helper the
// object above it.
TEST(Layering, AppFloorsSeeOnlyTheFloorsBelow) {
    const IncludeCase cases[] = {
        {"scenes/SampleLayer3.cpp", "scenes/SceneLayer.h", true},
        {"scenes/SampleLayer3.cpp", "app/design/DesignSpace.h", true},
        {"scenes/SampleLayer3.cpp", "screens/reading/JingDu.h", false},
        {"scenes/SceneRegistry.cpp", "screens/Screen.h", false},
        {"scenes/SampleLayer3.cpp", "app/shell/PrimerApp.h", false},
        {"screens/reading/JingDu.cpp", "scenes/SceneRegistry.h", true},
        {"screens/reading/JingDu.cpp", "app/shell/Launcher.h", false},
        {"app/design/AssetList.cpp", "engine/core/Director.h", true},
        {"app/design/AssetList.cpp", "scenes/SceneRegistry.h", false},
        {"app/design/AssetList.cpp", "screens/home/Home.h", false},
        {"app/shell/PrimerApp.cpp", "screens/home/Home.h", true},
        {"app/shell/PrimerApp.cpp", "scenes/SceneRegistry.h", true},
        {"app/shell/PrimerApp.cpp", "driver/Driver.h", false},
    };
    expectAllowed(cases);
}

// Includes are followed: a permitted header that brings a forbidden one along is as wrong
// as including it, named with the chain it came by, once however many ways it comes.
TEST(Layering, IncludesBroughtAlongByAHeaderCount) {
    const IncludeMap tree = {
        {"driver/DesktopTarget.h",
         {{1, "driver/RunTarget.h", false}, {2, "platform/desktop/DesktopPlatform.h", false}}},
        {"driver/RunTarget.h", {{1, "engine/core/Engine.h", false}}},
        {"platform/desktop/DesktopPlatform.h",
         {{1, "SDL.h", true}, {2, "platform/desktop/SdlRenderer.h", false}}},
        {"platform/desktop/SdlRenderer.h", {{1, "engine/services/Renderer.h", false}}},
        {"scenes/SampleLayer3.h", {{1, "scenes/SceneLayer.h", false}}},
        {"scenes/SceneLayer.h", {{1, "screens/Screen.h", false}}},
        {"screens/Screen.h", {{1, "engine/core/Scene.h", false}}},
        // A cycle of headers is walked once.
        {"engine/core/Node.h", {{1, "engine/core/Scene.h", false}}},
        {"engine/core/Scene.h", {{1, "engine/core/Node.h", false}}},
    };
    EXPECT_EQ(wrongWayIncludes("app/native/NativeApp.cpp",
                               "#include \"driver/RunTarget.h\"\n"
                               "#include \"driver/DesktopTarget.h\"\n"
                               "#include \"platform/desktop/DesktopPlatform.h\"\n",
                               tree),
              (std::vector<std::string>{
                  "app/native/NativeApp.cpp:2: driver/DesktopTarget.h > "
                  "platform/desktop/DesktopPlatform.h",
                  "app/native/NativeApp.cpp:2: driver/DesktopTarget.h > "
                  "platform/desktop/DesktopPlatform.h > platform/desktop/SdlRenderer.h",
                  "app/native/NativeApp.cpp:3: platform/desktop/DesktopPlatform.h"}));
    // The driver may use the window's backend, its platform's headers with it.
    EXPECT_TRUE(wrongWayIncludes("driver/Driver.cpp", "#include \"driver/DesktopTarget.h\"\n", tree)
                    .empty());
    EXPECT_EQ(
        wrongWayIncludes("scenes/SampleLayer3.cpp", "#include \"scenes/SampleLayer3.h\"\n", tree),
        (std::vector<std::string>{"scenes/SampleLayer3.cpp:1: scenes/SampleLayer3.h > "
                                  "scenes/SceneLayer.h > screens/Screen.h"}));
    EXPECT_TRUE(wrongWayIncludes("engine/core/Node.cpp", "#include \"engine/core/Node.h\"\n", tree)
                    .empty());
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
