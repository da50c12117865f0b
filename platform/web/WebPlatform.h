#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/DirectoryAssets.h"
#include "engine/core/Engine.h"
#include "engine/services/JavaHost.h"
#include "engine/services/PlatformSupply.h"
#include "engine/services/TracedAudio.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/gles/StbImageLoader.h"
#include "platform/web/BrowserConsole.h"
#include "platform/web/BrowserSoundOutput.h"
#include "platform/web/CanvasTextRenderer.h"
#include "platform/web/ConsoleLog.h"
#include "platform/web/LocalStorage.h"
#include "platform/web/PageDialog.h"
#include "platform/web/PageHost.h"
#include "platform/web/StorageSettings.h"
#include "platform/web/WebAudio.h"

namespace web {

struct WebOptions {
    // The drawing surface, fixed for the platform's life; the canvas shows it scaled to
    // whatever size the canvas has, the aspect kept (bars where the shapes differ).
    engine::Size size{1024, 768};
    std::string canvas = "#canvas";                // the canvas element, as a CSS selector
    std::string assetDir = "/assets";              // where the page put the asset files (in memory)
    std::string settingsItem = "primer.settings";  // the localStorage item of the settings
    // The host's static method that the page's host object serves.
    engine::JavaStaticMethod hostMethod;
    // What the page's host hands over instead of the backend's own parts: assets, a log
    // sink (else the browser's console), a Java host (else the page's host object).
    engine::PlatformSupply supply;
    engine::Trace* trace = nullptr;  // null: none
    // The random source: seeded, the same numbers every run; none, the browser's own.
    std::optional<std::uint32_t> seed;
    bool echoLog = true;  // log lines to the console, besides the trace
};

// Every service in a browser page (WebGL through the GLES renderer, pictures, text on a
// 2D canvas, localStorage, the in-page dialog, the page's host object, the console) plus
// the engine that uses them. Frames are driven from outside, one animation frame at a time.
class WebPlatform {
  public:
    // Null, with the reason in `error`, when the page gives no WebGL context.
    [[nodiscard]] static std::unique_ptr<WebPlatform> create(const WebOptions& options,
                                                             std::string& error);
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::Services& services() { return *services_; }
    gles::GlesRenderer& renderer() { return *renderer_; }
    PageDialog& dialog() { return *dialog_; }
    engine::Log& log() { return *log_; }
    StorageSettings& settings() { return *settings_; }
    engine::Size surfaceSize() const { return options_.size; }

    // One frame of `dt` seconds: timers, actions, drawing (unless the renderer discards).
    void advance(float dt);
    // The current state drawn again, as it would show now.
    void redraw();
    // The current state drawn and read back: straight RGBA, top row first.
    std::vector<std::uint8_t> capture(int& width, int& height);

    // The current state drawn and handed to the page as a PNG picture named `name`
    // (window.primerShots[name]); false, with the reason, when nothing could be drawn.
    [[nodiscard]] bool screenshotToPage(const std::string& name, std::string& why);
    // What the page is told: the first frame is up; a script has ended.
    void tellFirstFrame();
    void tellScriptEnded();
    // The page's clock in milliseconds (performance.now()).
    static double nowMs();

    // A point of the canvas's drawable (its pixels, origin top left) in surface view
    // pixels; nothing for a point on a bar.
    std::optional<engine::Vec2> toSurface(engine::Vec2 drawable) const;
    // The same, held inside the surface: the nearest point of its edge for one on a bar.
    engine::Vec2 toSurfaceClamped(engine::Vec2 drawable) const;
    // The other way: a surface view point on the drawable.
    engine::Vec2 toDrawable(engine::Vec2 surface) const;

  private:
    explicit WebPlatform(const WebOptions& options) : options_(options) {}
    [[nodiscard]] bool open(std::string& error);
    void fitDrawable();

    WebOptions options_;
    int context_ = 0;  // the WebGL context's handle
    engine::NullTrace nullTrace_;
    engine::Trace* trace_ = nullptr;
    BrowserConsole console_;
    std::unique_ptr<ConsoleLog> log_;
    std::unique_ptr<engine::DirectoryAssets> folder_;
    engine::AssetFiles* assets_ = nullptr;  // the folder, or the supplied assets
    std::unique_ptr<gles::GlesRenderer> renderer_;
    std::unique_ptr<gles::GlesAtlas> atlas_;  // the pictures' pages
    std::unique_ptr<StbImageLoader> images_;
    std::unique_ptr<CanvasTextRenderer> text_;
    std::unique_ptr<BrowserSoundOutput> soundOutput_;
    std::unique_ptr<WebAudio> audio_;
    std::unique_ptr<engine::TracedAudio> tracedAudio_;
    std::unique_ptr<LocalStorage> storage_;
    std::unique_ptr<StorageSettings> settings_;
    std::unique_ptr<engine::Random> random_;
    std::unique_ptr<PageDialog> dialog_;
    std::unique_ptr<PageHost> host_;
    std::unique_ptr<engine::Services> services_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace web
