#include "driver/Driver.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Launcher.h"
#include "driver/BuiltInWalk.h"
#include "driver/HeadlessTarget.h"
#include "driver/ScriptRunner.h"
#include "scenes/SceneRegistry.h"

namespace driver {

namespace fs = std::filesystem;

int Driver::main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return run(args);
}

int Driver::fail(const std::string& message) {
    err_ << "primer: " << message << "\n";
    return kUsageError;
}

bool Driver::loadScript(const Options& options, Script& script) {
    if (options.scriptPath.empty()) {
        script = BuiltInWalk::forSurface(options.width, options.height);
        return true;
    }
    std::ifstream in(options.scriptPath, std::ios::binary);
    if (!in) {
        fail("cannot read script " + options.scriptPath + ": " + std::strerror(errno));
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!ScriptParser::parse(text.str(), options.scriptPath, script, error)) {
        err_ << error << "\n";
        return false;
    }
    return true;
}

bool Driver::resolvePaths(Options& o) {
    if (o.assetDir.empty()) o.assetDir = PRIMER_DEFAULT_ASSETS;
    std::error_code ec;
    if (!fs::is_directory(o.assetDir, ec)) {
        fail("--assets " + o.assetDir + " is not a folder");
        return false;
    }
    if (o.settingsPath.empty()) {
        o.settingsPath = defaultSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
        if (!o.settingsPath.empty())
            fs::create_directories(fs::path(o.settingsPath).parent_path(), ec);
        if (o.settingsPath.empty() || ec) {
            // Still runnable: the settings then live only as long as this run.
            err_ << "primer: no folder for the settings file"
                 << (ec ? " (" + ec.message() + ")" : std::string())
                 << "; keeping them in memory\n";
            o.settingsPath.clear();
        }
    }
    return true;
}

std::unique_ptr<RunTarget> Driver::makeTarget(const Options& o, std::ostream* trace) {
    if (!o.headless) err_ << "primer: no window in this build yet; running headless\n";
    headless::HeadlessOptions h;
    h.assetDir = o.assetDir;
    h.settingsPath = o.settingsPath;
    h.seed = o.seed;
    h.traceOut = trace;
    return std::make_unique<HeadlessTarget>(h);
}

int Driver::run(const std::vector<std::string>& args) {
    OptionParser parser;
    Options options;
    std::string error;
    if (!parser.parse(args, options, error)) return fail(error + " (see --help)");
    if (options.help) {
        out_ << parser.usage("primer");
        return 0;
    }
    // The script is checked before anything else happens, so a bad one leaves no trace
    // file and no settings written behind.
    Script script;
    if (!loadScript(options, script)) return kUsageError;
    if (!resolvePaths(options)) return kUsageError;

    std::ofstream traceFile;
    std::ostream* trace = &out_;
    if (options.tracePath != "-") {
        traceFile.open(options.tracePath, std::ios::binary | std::ios::trunc);
        if (!traceFile)
            return fail("cannot write trace " + options.tracePath + ": " + std::strerror(errno));
        trace = &traceFile;
    }

    std::unique_ptr<RunTarget> target = makeTarget(options, trace);
    primer::Launcher launcher(target->engine());
    if (options.scene)
        launcher.setFirstScene([n = options.scene](engine::Engine& engine) {
            return primer::scenes::createSceneLayerScene(engine, n);
        });
    launcher.rendererInit(options.width, options.height);
    ScriptRunner(*target, *launcher.application()).run(script);
    return 0;
}

}  // namespace driver
