#include "driver/Driver.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/design/AssetList.h"
#include "app/design/HostCommands.h"
#include "app/shell/Launcher.h"
#include "driver/AssessCommand.h"
#include "driver/AssetCheck.h"
#include "driver/BuiltInTour.h"
#include "driver/BuiltInWalk.h"
#include "driver/PracticeCommands.h"
#include "driver/ResolvePaths.h"
#include "driver/RunTargets.h"
#include "driver/ScriptRunner.h"
#include "engine/assets/DirectoryAssets.h"
#include "platform/headless/HeadlessAssetProbe.h"
#include "scenes/SceneRegistry.h"
#if PRIMER_HAVE_DESKTOP
#include "platform/desktop/SdlAssetProbe.h"
#endif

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

bool Driver::loadScript(const Options& options) {
    if (!options.tourDir.empty()) {
        script_ = BuiltInTour::forSurface(options.width, options.height, options.tourDir);
        return true;
    }
    if (options.scriptPath.empty()) {
        script_ = BuiltInWalk::forSurface(options.width, options.height);
        return true;
    }
    if (!readScript(options.scriptPath)) return false;
    std::string error;
    if (!eachCommand(
            options.scriptPath, [](Command&&) { return true; }, error)) {
        err_ << error << "\n";
        return false;
    }
    return true;
}

bool Driver::eachCommand(const std::string& path, const std::function<bool(Command&&)>& each,
                         std::string& error) {
    if (!streamScript_) return ScriptParser::forEach(scriptText_, path, each, error);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "primer: cannot read script " + path + ": " + std::strerror(errno);
        return false;
    }
    return ScriptParser::forEach(in, path, each, error);
}

bool Driver::readScript(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        fail("cannot read script " + path + ": it is a folder");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail("cannot read script " + path + ": " + std::strerror(errno));
        return false;
    }
    // A file is read line by line, once to check it and once to play it.
    if (fs::is_regular_file(path, ec)) {
        if (fs::file_size(path, ec) > ScriptParser::kMaxBytes) {
            fail("cannot read script " + path + ": longer than " +
                 std::to_string(ScriptParser::kMaxBytes >> 20) + " MiB");
            return false;
        }
        streamScript_ = true;
        return true;
    }
    // Anything else (a pipe, a device) cannot be read twice: it is kept, in pieces up to
    // the bound, so that an endless file (/dev/zero) stops there.
    std::string& text = scriptText_;
    char buf[1 << 16];
    while (in && text.size() <= ScriptParser::kMaxBytes) {
        in.read(buf, sizeof buf);
        text.append(buf, std::size_t(in.gcount()));
    }
    if (in.bad()) {
        fail("cannot read script " + path + ": " + std::strerror(errno));
        return false;
    }
    if (text.size() > ScriptParser::kMaxBytes) {
        fail("cannot read script " + path + ": longer than " +
             std::to_string(ScriptParser::kMaxBytes >> 20) + " MiB");
        return false;
    }
    return true;
}

int Driver::checkAssets(const Options& o) {
    const std::string& dir = o.checkAssetsDir;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return fail("--check-assets " + dir + " is not a folder");
    engine::DirectoryAssets pack({dir}), demo({PRIMER_DEFAULT_ASSETS});
    // Decoded by the loaders of the backend that would run: the window's unless --headless.
    std::unique_ptr<engine::AssetProbe> probe;
#if PRIMER_HAVE_DESKTOP
    if (!o.headless) probe = std::make_unique<desktop::SdlAssetProbe>(pack);
#endif
    if (!probe) probe = std::make_unique<headless::HeadlessAssetProbe>(pack);
    // The demo pack's sizes are what the layout was made with; its headers are enough.
    headless::HeadlessAssetProbe demoProbe(demo);
    engine::AssetProbe* reference = nullptr;
    if (!fs::is_directory(PRIMER_DEFAULT_ASSETS, ec))
        out_ << "note: sizes not compared: no demo pack in " << PRIMER_DEFAULT_ASSETS << "\n";
    else if (!fs::equivalent(dir, PRIMER_DEFAULT_ASSETS, ec))
        reference = &demoProbe;
    int problems = AssetCheck(*probe, pack, reference).run(out_, dir);
    return problems ? kAssetsIncomplete : 0;
}

bool Driver::traceMayBeWritten(const Options& o, std::string& why) {
    const std::string& trace = o.tracePath;
    std::error_code ec;
    if (trace.empty() || trace == "-" || !fs::exists(trace, ec)) return true;
    auto same = [&](const std::string& other) {
        std::error_code e;
        return !other.empty() && fs::equivalent(trace, other, e);
    };
    if (same(o.scriptPath))
        why = "it is the script";
    else if (same(o.settingsPath))
        why = "it is the settings file";
    if (!why.empty()) return false;
    // Links and ".." aside: where the file really is.
    fs::path file = fs::canonical(trace, ec);
    fs::path pack = fs::canonical(o.assetDir, ec);
    if (ec) return true;
    auto rel = file.lexically_relative(pack);
    if (rel.empty() || *rel.begin() == "..") return true;
    why = "it is a file of the asset pack " + o.assetDir;
    return false;
}

void Driver::warnAboutMissingAssets(const std::string& dir) {
    int missing = AssetCheck::countMissing(engine::DirectoryAssets({dir}));
    if (missing == 0) return;
    err_ << "primer: " << missing << " of the " << primer::AssetList::requiredCount()
         << " asset files the screens name are not in " << dir << " (primer --check-assets " << dir
         << " lists them)\n";
}

std::unique_ptr<RunTarget> Driver::makeTarget(const Options& o, std::ostream* trace) {
    TargetRequest request;
    request.trace = trace;
    // Headless, the trace is what the run is for: standard output unless told otherwise.
    request.headlessTrace = trace ? trace : &out_;
    // A script in a window runs at the app's own speed; the tour only takes pictures.
    request.paced = o.tourDir.empty();
    // An unseen window is still good for pictures, but not for a user to drive.
    request.unseenWindow = !o.tourDir.empty() || !o.scriptPath.empty();
    request.windowOnly = !o.tourDir.empty();
    return makeRunTarget(o, request, err_);
}

bool Driver::play(RunTarget& target, engine::Application& app, const Options& options) {
    target.setApplication(app);
    // A window and nothing to play: the user drives the app until closing the window.
    if (target.hasDisplay() && options.scriptPath.empty() && options.tourDir.empty()) {
        target.runUntilClosed();
        return true;
    }
    ScriptRunner runner(target, app);
    if (options.scriptPath.empty()) {
        runner.run(script_);
    } else {
        // Checked when it was read; only a file changed since then can fail here.
        std::string error;
        if (!eachCommand(
                options.scriptPath,
                [&](Command&& c) {
                    if (!runner.going()) return false;
                    runner.run(c);
                    return true;
                },
                error)) {
            err_ << error << " (the script changed while it ran)\n";
            return false;
        }
    }
    // A run stopped by a failed trace write did not take every picture.
    if (!options.tourDir.empty() && runner.going()) {
        const auto& unsaved = runner.unsavedScreenshots();
        if (!unsaved.empty()) {
            err_ << "primer: " << unsaved.size() << " of the " << BuiltInTour::pictures().size()
                 << " tour screenshots not saved in " << options.tourDir << ":";
            for (const auto& u : unsaved)
                err_ << " " << fs::path(u.file).filename().string() << " (" << u.why << ")";
            err_ << "\n";
            picturesSaved_ = false;
            return true;
        }
        err_ << "primer: tour screenshots in " << options.tourDir << ":";
        for (const std::string& name : BuiltInTour::pictures()) err_ << " " << name;
        err_ << "\n";
    }
    return true;
}

void Driver::defaultPracticeLog(Options& o) {
    // A person's run in a window keeps the child's takes; headless, scripted and tour runs
    // keep none unless --practice names a log.
    if (!o.practicePath.empty() || o.headless || !o.scriptPath.empty() || !o.tourDir.empty())
        return;
    o.practicePath = defaultPracticePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::error_code ec;
    if (!o.practicePath.empty())
        std::filesystem::create_directories(std::filesystem::path(o.practicePath).parent_path(),
                                            ec);
    if (o.practicePath.empty() || ec) {
        err_ << "primer: no folder for the practice log"
             << (ec ? " (" + ec.message() + ")" : std::string()) << "; takes are kept in memory\n";
        o.practicePath.clear();
    }
}

int Driver::run(const std::vector<std::string>& args) {
    OptionParser parser;
    Options options;
    std::string error;
    if (!parser.parse(args, options, error)) return fail(error + " (see --help)");
    if (options.help) {
#if PRIMER_HEADLESS_BINARY
        out_ << parser.usage("primer-headless", false);
#else
        out_ << parser.usage("primer");
#endif
        return 0;
    }
    if (!options.checkAssetsDir.empty()) return checkAssets(options);
    if (!options.assessPath.empty()) return AssessCommand::run(options, out_, err_);
#if PRIMER_HEADLESS_BINARY
    if (!options.practicePath.empty() || PracticeCommands::asked(options))
        return fail("primer-headless keeps no practice log (run primer)");
#endif
    if (PracticeCommands::asked(options)) {
        if (options.practicePath.empty())
            options.practicePath =
                defaultPracticePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (options.assetDir.empty()) options.assetDir = PRIMER_DEFAULT_ASSETS;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return PracticeCommands::run(
            options, std::chrono::duration_cast<std::chrono::milliseconds>(now).count(), out_,
            err_);
    }
#if PRIMER_HEADLESS_BINARY
    // This binary has no window to open: every run is headless.
    if (!options.tourDir.empty())
        return fail("--tour takes pictures of a window; primer-headless has none (run primer)");
    options.headless = true;
#endif
    if (!options.tourDir.empty() && options.headless)
        return fail("--tour takes pictures of a window; it cannot run with --headless");
    if (!options.tourDir.empty() && !options.scriptPath.empty())
        return fail("--tour plays its own script; it cannot run with --script");
    // The script is checked before anything else happens, so a bad one leaves no trace
    // file and no settings written behind.
    if (!loadScript(options)) return kUsageError;
    if (!resolvePaths(options, err_)) return kUsageError;
    defaultPracticeLog(options);
    if (std::string why; !traceMayBeWritten(options, why))
        return fail("--trace " + options.tracePath + " would be overwritten: " + why);
    warnAboutMissingAssets(options.assetDir);

    std::ofstream traceFile;
    std::ostream* trace = nullptr;  // not asked for
    if (options.tracePath == "-") {
        trace = &out_;
    } else if (!options.tracePath.empty()) {
        traceFile.open(options.tracePath, std::ios::binary | std::ios::trunc);
        if (!traceFile)
            return fail("cannot write trace " + options.tracePath + ": " + std::strerror(errno));
        trace = &traceFile;
    }

    std::unique_ptr<RunTarget> target = makeTarget(options, trace);
    if (!target) return kNoWindow;
    primer::Launcher launcher(target->engine());
    if (options.scene)
        launcher.setFirstScene([n = options.scene](engine::Engine& engine) {
            return primer::createSceneLayerScene(engine, n);
        });
    launcher.rendererInit(options.width, options.height);
    if (!play(*target, *launcher.application(), options)) return kUsageError;
    target->flushTrace();  // the lines after the last frame: probes, input, the exit
    if (!picturesSaved_) return kPicturesNotSaved;
    if (std::string why = target->traceFailure(); !why.empty())
        return fail("cannot write trace " +
                    (options.tracePath.empty() || options.tracePath == "-" ? "standard output"
                                                                           : options.tracePath) +
                    ": " + why + "; the run stopped there");
    return 0;
}

}  // namespace driver
