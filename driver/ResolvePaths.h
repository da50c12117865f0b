#pragma once

#include <ostream>

#include "driver/Options.h"

namespace driver {

// The machine's defaults for what the flags leave out, shared by the `primer` program and
// the Java host's library: the demo pack as the asset folder (which must be a folder,
// unless the host hands its assets over as bytes), the tour's folder made, the user's
// settings file (its folder made; without one, the settings live in memory, said in one
// line on `err`). False, with the reason on `err` as "primer: ...", when the run cannot
// go on.
[[nodiscard]] bool resolvePaths(Options& options, std::ostream& err);

}  // namespace driver
