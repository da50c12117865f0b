/*
 * Bundles references to one backend's services, so copies of the struct share them and none may
 * outlive that backend.
 */
#pragma once

#include "engine/base/Log.h"
#include "engine/services/AssetFiles.h"
#include "engine/services/Audio.h"
#include "engine/services/ImageLoader.h"
#include "engine/services/JavaHost.h"
#include "engine/services/MessageBox.h"
#include "engine/services/Random.h"
#include "engine/services/Renderer.h"
#include "engine/services/Settings.h"
#include "engine/services/TextRenderer.h"
#include "engine/services/Trace.h"

namespace engine {

// The platform's services, all owned by the backend that builds them.
struct Services {
    Renderer& renderer;
    ImageLoader& images;
    TextRenderer& text;
    Audio& audio;
    Settings& settings;
    AssetFiles& assets;
    Log& log;
    Random& random;
    MessageBox& messageBox;
    JavaHost& javaHost;
    // A reference cannot be null, so a backend without a trace still binds an object here, such as
    // NullTrace.
    Trace& trace;
};

}  // namespace engine
