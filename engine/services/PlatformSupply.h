#pragma once

#include "engine/base/LogSink.h"
#include "engine/services/AssetFiles.h"
#include "engine/services/JavaHost.h"

namespace engine {

// The parts of a platform that the app's host hands over in place of the machine's own:
// a phone's host gives its package's assets as bytes and its system log, a browser page
// its fetched files and its console. Every part may be missing, and a backend then uses
// its own: the asset folder, standard error, its stand-in for the Java host. The host owns
// what it supplies, and it must outlive the platform built with it. (The settings file is
// the backend's settings path; a host that has one passes it there.)
//
// A backend assembles its `Services` from its own parts with these in their place, through
// the `...Or` helpers, so every backend takes the same supply in the same way.
struct PlatformSupply {
    AssetFiles* assets = nullptr;  // null: the backend's asset folder
    LogSink* log = nullptr;        // null: standard error, as the backend does by default
    JavaHost* javaHost = nullptr;  // null: the backend's stand-in (traced, or the recorder)

    AssetFiles& assetsOr(AssetFiles& own) const { return assets ? *assets : own; }
    JavaHost& javaHostOr(JavaHost& own) const { return javaHost ? *javaHost : own; }
};

}  // namespace engine
