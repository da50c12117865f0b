#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "engine/services/AssetFiles.h"
#include "engine/assets/AssetProbe.h"
#include "engine/base/Geometry.h"

namespace driver {

// Checks an asset pack against every file the screens and scene layers name: each must be
// there and usable by the backend's loaders, the passage file must hold the screens'
// passages, and an image whose size differs from the demo pack's enough to move the
// layout is named too, and so is a passage longer than the reading screen's text box can
// show. One line a problem, then a count. A font the pack lacks is only a
// note: the system's fonts stand in.
class AssetCheck {
  public:
    // `demo` probes the demo pack for the sizes the layout was made with; null when there
    // is none to compare with.
    AssetCheck(engine::AssetProbe& pack, const engine::AssetFiles& packFiles,
               engine::AssetProbe* demo)
        : pack_(pack), packFiles_(packFiles), demo_(demo) {}

    // Writes the report; returns the number of problems (0: the pack is complete).
    int run(std::ostream& out, const std::string& packName);

    // How many of the files a pack must hold are not there at all; nothing is opened.
    static int countMissing(const engine::AssetFiles& files);
    // The number of passages in the passage file's text, or nothing with `error` set.
    [[nodiscard]] static std::optional<std::size_t> countPassages(const std::string& text,
                                                                  std::string& error);
    // Whether a picture of `size` lays out differently from the demo's `demo`: either side
    // off by more than 2 % of the demo's (and by more than a pixel).
    static bool movesLayout(engine::Size size, engine::Size demo);

  private:
    // What is wrong with the passage file, or "".
    std::string passageProblem(const std::string& name) const;
    // The first passage that the reading screen's text box (at 1024x768) cannot show whole,
    // by the backend's text renderer, and how many more; or "".
    std::string longPassages(const std::string& name);

    engine::AssetProbe& pack_;
    const engine::AssetFiles& packFiles_;
    engine::AssetProbe* demo_;
};

}  // namespace driver
