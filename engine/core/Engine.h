#pragma once

#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "engine/services/ShownIndex.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"

namespace engine {

// What a screen is given: the platform's services, the caches and the director. Passed by
// reference to every factory that needs it; there is no global instance.
class Engine {
  public:
    explicit Engine(Services& services)
        : services_(services),
          textures_(services.images, services.assets, services.log),
          director_(services) {}

    Services& services() { return services_; }
    Director& director() { return director_; }
    TextureCache& textures() { return textures_; }
    SpriteFrameCache& spriteFrames() { return frames_; }

    Audio& audio() { return services_.audio; }
    Settings& settings() { return services_.settings; }
    Log& log() { return services_.log; }
    Random& random() { return services_.random; }
    AssetFiles& assets() { return services_.assets; }
    TextRenderer& text() { return services_.text; }
    MessageBox& messageBox() { return services_.messageBox; }
    JavaHost& javaHost() { return services_.javaHost; }
    Trace& trace() { return services_.trace; }
    // What the running screen shows, for the hosts (any thread may read it).
    ShownIndex& shownIndex() { return shown_; }

  private:
    Services& services_;
    TextureCache textures_;
    SpriteFrameCache frames_;
    ShownIndex shown_;
    Director director_;  // last: its scenes go before the caches they draw from
};

}  // namespace engine
