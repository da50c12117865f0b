/*
 * Completes the paths in the options in place before a run. A tour or asset folder that cannot be
 * used ends it with false, while trouble with the default settings folder only clears that path.
 */
#include "driver/ResolvePaths.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace driver {

namespace fs = std::filesystem;

bool resolvePaths(Options& o, std::ostream& err) {
    if (o.assetDir.empty()) o.assetDir = PRIMER_DEFAULT_ASSETS;
    std::error_code ec;
    // create_directories also returns false for a folder that already exists, so is_directory is
    // asked first.
    if (!o.tourDir.empty() && !fs::is_directory(o.tourDir, ec) &&
        !fs::create_directories(o.tourDir, ec)) {
        err << "primer: --tour " << o.tourDir << " cannot be made: " << ec.message() << "\n";
        return false;
    }
    // Assets the host hands over as bytes need no folder.
    if (!o.supply.assets && !fs::is_directory(o.assetDir, ec)) {
        err << "primer: --assets " << o.assetDir << " is not a folder\n";
        return false;
    }
    if (o.settingsPath.empty()) {
        o.settingsPath = defaultSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
        // Here the error code decides, not the return value, for the same reason. A path given by
        // flag skips this block, and its folder is not made.
        if (!o.settingsPath.empty())
            fs::create_directories(fs::path(o.settingsPath).parent_path(), ec);
        if (o.settingsPath.empty() || ec) {
            // Still runnable: the settings then live only as long as this run.
            err << "primer: no folder for the settings file"
                << (ec ? " (" + ec.message() + ")" : std::string()) << "; keeping them in memory\n";
            o.settingsPath.clear();
        }
    }
    return true;
}

}  // namespace driver
