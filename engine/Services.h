#pragma once

#include "engine/AssetFiles.h"
#include "engine/Audio.h"
#include "engine/ImageLoader.h"
#include "engine/JavaHost.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/TextRenderer.h"
#include "engine/Trace.h"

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
    Trace& trace;
};

}  // namespace engine
