#include "platform/desktop/DesktopPlatform.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace desktop {

std::unique_ptr<DesktopPlatform> DesktopPlatform::create(const DesktopOptions& options,
                                                         std::string* error) {
    std::unique_ptr<DesktopPlatform> p(new DesktopPlatform(options));
    if (!p->open(error)) return nullptr;
    return p;
}

DesktopPlatform::DesktopPlatform(const DesktopOptions& options) : options_(options) {}

bool DesktopPlatform::open(std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return false;
    };
    if (!options_.videoDriver.empty())
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options_.videoDriver.c_str(),
                                SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no display");
    sdlReady_ = true;
    // SDL picks its offscreen driver by itself where there is no display. Then nobody
    // watches and there is no GPU to speak of: draw in software (byte-stable), flat out.
    const char* video = SDL_GetCurrentVideoDriver();
    hasDisplay_ =
        !video || (std::strcmp(video, "offscreen") != 0 && std::strcmp(video, "dummy") != 0);
    if (!hasDisplay_) {
        options_.softwareRenderer = true;
        options_.paced = options_.vsync = false;
    }
    // The software renderer draws into the window's own pixels; otherwise SDL would put a
    // GL texture behind them, which is slower there and not byte-stable.
    if (options_.softwareRenderer)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    int w = int(std::lround(options_.size.width)), h = int(std::lround(options_.size.height));
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!window_) return fail("no window");
    Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* r = nullptr;
    if (!options_.softwareRenderer)
        r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return fail("no renderer");
    sdlRenderer_.reset(r, SDL_DestroyRenderer);
    // A high-density display has more pixels than the window has points: draw in points.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    if (ow != w || oh != h) SDL_RenderSetLogicalSize(r, w, h);

    trace_ = options_.trace ? options_.trace : &nullTrace_;
    log_ = std::make_unique<ConsoleLog>(*trace_, options_.echoLog);
    assets_ =
        std::make_unique<engine::DirectoryAssets>(std::vector<std::string>{options_.assetDir});
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    images_ = std::make_unique<SdlImageLoader>(sdlRenderer_);
    text_ = std::make_unique<SdlTextRenderer>(sdlRenderer_, *assets_, *log_);
    audio_ = std::make_unique<SdlAudio>(*assets_, *log_, options_.audioDriver);
    recorder_ = std::make_unique<VoiceRecorder>(*log_);
    settings_ = std::make_unique<engine::FileSettings>(options_.settingsPath, *log_, *trace_);
    if (options_.seed)
        random_ = std::make_unique<engine::SeededRandom>(*options_.seed);
    else
        random_ = std::make_unique<SystemRandom>();
    dialog_ = std::make_unique<MessageDialog>(*text_, *trace_);
    host_ = std::make_unique<RecorderHost>(*recorder_, *log_, *trace_, options_.hostMethod);
    services_ = std::make_unique<engine::Services>(engine::Services{
        *renderer_, *images_, *text_, *audio_, *settings_, *assets_, *log_, *random_, *dialog_,
        options_.javaHost ? *options_.javaHost : *host_, *trace_});
    engine_ = std::make_unique<engine::Engine>(*services_);
    events_ = std::make_unique<EventPump>(engine_->director(), *dialog_);
    renderer_->setOverlay(dialog_.get());
    return true;
}

DesktopPlatform::~DesktopPlatform() {
    // The scenes go first, then what they drew with, then the window and SDL itself.
    events_.reset();
    engine_.reset();
    services_.reset();
    host_.reset();
    dialog_.reset();
    settings_.reset();
    random_.reset();
    recorder_.reset();
    audio_.reset();
    text_.reset();
    images_.reset();
    renderer_.reset();
    sdlRenderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlReady_) {
        IMG_Quit();
        SDL_Quit();
    }
    if (!options_.videoDriver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (options_.softwareRenderer) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

std::string DesktopPlatform::rendererName() const {
    SDL_RendererInfo info;
    if (!sdlRenderer_ || SDL_GetRendererInfo(sdlRenderer_.get(), &info) != 0) return {};
    return info.name ? info.name : "";
}

void DesktopPlatform::advance(float dt) {
    recorder_->pump();
    engine_->director().mainLoop(dt);
}

bool DesktopPlatform::frame() {
    if (!events_->poll()) return false;
    double interval = engine_->director().animationInterval();
    if (options_.paced) {
        std::uint64_t freq = SDL_GetPerformanceFrequency();
        std::uint64_t due = lastFrame_ + std::uint64_t(interval * double(freq));
        std::uint64_t now = SDL_GetPerformanceCounter();
        if (lastFrame_ && now < due) SDL_Delay(Uint32((due - now) * 1000 / freq));
        lastFrame_ = SDL_GetPerformanceCounter();
    }
    advance(float(interval));
    return true;
}

bool DesktopPlatform::screenshot(const std::string& path) {
    renderer_->captureNextFrame();
    engine_->director().drawFrame();
    SDL_Surface* frame = renderer_->capturedFrame();
    if (!frame || IMG_SavePNG(frame, path.c_str()) != 0) {
        log_->printf("screenshot failed: %s (%s)", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

void DesktopPlatform::run(const std::function<void(double seconds)>& beforeFrame) {
    std::uint64_t freq = SDL_GetPerformanceFrequency();
    std::uint64_t start = SDL_GetPerformanceCounter(), last = start;
    while (events_->poll()) {
        if (events_->inBackground()) {
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        double interval = engine_->director().animationInterval();
        std::uint64_t now = SDL_GetPerformanceCounter();
        double elapsed = double(now - last) / double(freq);
        if (elapsed < interval) {
            SDL_Delay(Uint32((interval - elapsed) * 1000));
            now = SDL_GetPerformanceCounter();
            elapsed = double(now - last) / double(freq);
        }
        last = now;
        if (beforeFrame) beforeFrame(double(now - start) / double(freq));
        // A stall (a dragged window, a debugger) must not fling the animations ahead.
        advance(float(std::min(elapsed, 0.25)));
    }
}

}  // namespace desktop
