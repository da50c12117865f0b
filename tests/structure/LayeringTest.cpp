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
// put it all together. Tests, benchmarks, fuzzers and the Java host are not layered.
struct Layer {
    std::string folder;
    std::vector<std::string> mayInclude;
};

const std::vector<std::string> kApp = {"engine/", "app/", "screens/", "scenes/"};
const std::vector<std::string> kAll = {"engine/",  "platform/", "app/",
                                       "screens/", "scenes/",   "driver/"};

const std::vector<Layer> kLayers = {
    {"engine/", {"engine/"}},
    {"platform/headless/", {"engine/", "platform/headless/"}},
    {"platform/desktop/", {"engine/", "platform/desktop/"}},
    {"platform/jni/", {"engine/", "platform/jni/"}},
    {"app/", kApp},
    {"screens/", kApp},
    {"scenes/", kApp},
    {"app/native/", kAll},
    {"driver/", kAll},
    {"soak/", {"engine/", "platform/", "app/", "screens/", "scenes/", "driver/", "soak/"}},
    {"main/", {"driver/", "soak/"}},
    {"tools/", {"tools/"}},
};

const Layer* layerOf(const std::string& path) {
    const Layer* best = nullptr;
    for (const Layer& l : kLayers)
        if (path.rfind(l.folder, 0) == 0 && (!best || l.folder.size() > best->folder.size()))
            best = &l;
    return best;
}

// The quoted includes of `source` (at `path`, from the root) that its layer may not use,
// as "path:line: include".
std::vector<std::string> wrongWayIncludes(const std::string& path, const std::string& source) {
    std::vector<std::string> wrong;
    const Layer* layer = layerOf(path);
    if (!layer) return wrong;
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]*)\")");
    std::istringstream lines(source);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = m[1];
        bool allowed = false;
        for (const auto& folder : layer->mayInclude) allowed |= target.rfind(folder, 0) == 0;
        if (!allowed) wrong.push_back(path + ":" + std::to_string(n) + ": " + target);
    }
    return wrong;
}

TEST(Layering, NoSourceIncludesALayerItMayNotUse) {
    const fs::path root = PRIMER_SOURCE_DIR;
    std::vector<std::string> wrong;
    std::size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string path = fs::relative(entry.path(), root).generic_string();
        if (path.rfind("build", 0) == 0 || !layerOf(path)) continue;
        std::ifstream in(entry.path());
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
        "#include \"engine/Node.h\"\n"
        "#  include \"screens/home/Home.h\"\n"
        "#include \"scenes/SceneLayer.h\"\n"
        "#include \"platform/headless/TraceWriter.h\"\n";
    EXPECT_EQ(wrongWayIncludes("engine/Node.cpp", source),
              (std::vector<std::string>{"engine/Node.cpp:3: screens/home/Home.h",
                                        "engine/Node.cpp:4: scenes/SceneLayer.h",
                                        "engine/Node.cpp:5: platform/headless/TraceWriter.h"}));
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

}  // namespace
