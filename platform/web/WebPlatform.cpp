#include "platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/services/SeededRandom.h"
#include "platform/web/BrowserRandom.h"

namespace web {

namespace {

// clang-format off
EM_JS(void, primer_page_screenshot, (const char* name, int width, int height,
                                     const unsigned char* rgba), {
    if (window.primerPage)
        window.primerPage.screenshot(UTF8ToString(name), width, height,
                                     HEAPU8.subarray(rgba, rgba + width * height * 4));
});

EM_JS(void, primer_page_ended, (), {
    if (window.primerPage) window.primerPage.scriptEnded();
});

EM_JS(void, primer_page_first_frame, (), {
    if (window.primerPage) window.primerPage.firstFrame();
});
// clang-format on

}  // namespace

std::unique_ptr<WebPlatform> WebPlatform::create(const WebOptions& options, std::string& error) {
    // The constructor is private, so std::make_unique could not call it. When open fails, the
    // half-built platform is destroyed on return, so the destructor has to cope with members that
    // are still null.
    std::unique_ptr<WebPlatform> p(new WebPlatform(options));
    if (!p->open(error)) return nullptr;
    return p;
}

bool WebPlatform::open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;  // the page under the canvas never shows through
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    // The canvas keeps its last frame, so a frame is drawn again only where it changed
    // (GlesRenderer): the browser copies the kept pixels, which costs SwiftShader far less
    // than a whole frame drawn again or copied by a shader.
    attributes.preserveDrawingBuffer = true;
    attributes.majorVersion = 1;
    context_ = int(emscripten_webgl_create_context(options_.canvas.c_str(), &attributes));
    if (context_ <= 0 ||
        emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "this browser gives the page no WebGL";
        return false;
    }
    trace_ = options_.trace ? options_.trace : &nullTrace_;
    log_ = std::make_unique<ConsoleLog>(*trace_, options_.echoLog,
                                        options_.supply.log ? *options_.supply.log : console_);
    folder_ =
        std::make_unique<engine::DirectoryAssets>(std::vector<std::string>{options_.assetDir});
    assets_ = &options_.supply.assetsOr(*folder_);
    renderer_ = std::make_unique<gles::GlesRenderer>();
    renderer_->setDrawableKeepsFrames(true);
    // Each drawn frame costs a software GL (SwiftShader) a wake-up of all its threads, about
    // as much again as the browser's showing of it: slow motion moved less than half a pixel
    // waits a frame instead.
    renderer_->setMotionTolerance(0.5f);
    atlas_ = std::make_unique<gles::GlesAtlas>();
    images_ = std::make_unique<StbImageLoader>(*atlas_);
    text_ = std::make_unique<CanvasTextRenderer>(*log_);
    soundOutput_ = std::make_unique<BrowserSoundOutput>();
    audio_ = std::make_unique<WebAudio>(*assets_, *log_, *soundOutput_);
    tracedAudio_ = std::make_unique<engine::TracedAudio>(*audio_, *trace_);
    storage_ = std::make_unique<LocalStorage>();
    settings_ = std::make_unique<StorageSettings>(*storage_, options_.settingsItem, *log_, *trace_);
    if (options_.seed)
        random_ = std::make_unique<engine::SeededRandom>(*options_.seed);
    else
        random_ = std::make_unique<BrowserRandom>();
    dialog_ = std::make_unique<PageDialog>(*trace_);
    host_ = std::make_unique<PageHost>(options_.hostMethod, *log_, *trace_);
    services_ = std::make_unique<engine::Services>(
        engine::Services{*renderer_, *images_, *text_, *tracedAudio_, *settings_, *assets_, *log_,
                         *random_, *dialog_, options_.supply.javaHostOr(*host_), *trace_});
    engine_ = std::make_unique<engine::Engine>(*services_);
    fitDrawable();
    return true;
}

WebPlatform::~WebPlatform() {
    // The scenes go first, then what they drew with, then the context.
    engine_.reset();
    services_.reset();
    text_.reset();
    images_.reset();
    atlas_.reset();
    renderer_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebPlatform::fitDrawable() {
    int w = 0, h = 0;
    // This is the canvas's own pixel size, not its CSS size. It is asked again before each draw
    // because the page may resize the canvas between frames.
    emscripten_get_canvas_element_size(options_.canvas.c_str(), &w, &h);
    renderer_->setDrawableSize(w, h);
}

void WebPlatform::advance(float dt) {
    fitDrawable();
    engine_->director().mainLoop(dt);
    // After the frame is drawn: one preloaded sound a frame, so that none holds a frame long.
    audio_->decodePending();
}

void WebPlatform::redraw() {
    fitDrawable();
    engine_->director().drawFrame();
}

std::vector<std::uint8_t> WebPlatform::capture(int& width, int& height) {
    // Drawing is switched on for this one frame and the earlier mode put back afterwards, so a run
    // that discards its drawing can still be captured. The size is read after the redraw, which
    // may have fitted the renderer to a changed canvas.
    bool discarding = renderer_->discarding();
    renderer_->setDiscarding(false);
    renderer_->invalidate();  // drawn now, so that its pixels can be read
    redraw();
    renderer_->setDiscarding(discarding);
    width = renderer_->viewport().width;
    height = renderer_->viewport().height;
    return renderer_->readPixels();
}

std::optional<engine::Vec2> WebPlatform::toSurface(engine::Vec2 drawable) const {
    engine::Vec2 s = renderer_->viewport().toSurface(drawable, renderer_->drawableHeight());
    engine::Size size = options_.size;
    // Points exactly on an edge count as inside: with a 1024 by 768 surface, x = 1024 is kept and
    // x = 1024.5 gives nothing.
    if (s.x < 0 || s.y < 0 || s.x > size.width || s.y > size.height) return std::nullopt;
    return s;
}

engine::Vec2 WebPlatform::toSurfaceClamped(engine::Vec2 drawable) const {
    engine::Vec2 s = renderer_->viewport().toSurface(drawable, renderer_->drawableHeight());
    // With a 1024 by 768 surface, a point that converts to (-20, 300) becomes (0, 300).
    return {std::clamp(s.x, 0.0f, options_.size.width),
            std::clamp(s.y, 0.0f, options_.size.height)};
}

engine::Vec2 WebPlatform::toDrawable(engine::Vec2 surface) const {
    const gles::Viewport& v = renderer_->viewport();
    // The viewport's y counts from the bottom and a drawable point's from the top, so the margin
    // above has to be worked out. For a drawable 1000 high and a viewport at y 100 with height
    // 768, top is 132; at scale 1, surface y 10 lands on 142.
    float top = float(renderer_->drawableHeight() - (v.y + v.height));
    return {float(v.x) + surface.x * v.scale, top + surface.y * v.scale};
}

}  // namespace web

namespace web {

bool WebPlatform::screenshotToPage(const std::string& name, std::string& why) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = capture(w, h);
    if (pixels.empty()) {
        why = "nothing drawn";
        return false;
    }
    // The page gets a view into the module's memory, not a copy. The pixels are freed when this
    // method returns, so the page must use or copy them during the call.
    primer_page_screenshot(name.c_str(), w, h, pixels.data());
    return true;
}

void WebPlatform::tellFirstFrame() {
    primer_page_first_frame();
}

void WebPlatform::tellScriptEnded() {
    primer_page_ended();
}

double WebPlatform::nowMs() {
    return emscripten_get_now();
}

}  // namespace web
