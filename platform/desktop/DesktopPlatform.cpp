#include "platform/desktop/DesktopPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/assets/DirectoryAssets.h"
#include "engine/core/Engine.h"
#include "engine/services/SeededRandom.h"
#include "engine/services/TracedAudio.h"
#include "engine/store/FileSettings.h"
#include "platform/desktop/ConsoleLog.h"
#include "platform/desktop/DeviceSigns.h"
#include "platform/desktop/EventPump.h"
#include "platform/desktop/MessageDialog.h"
#include "platform/desktop/PngFileWriter.h"
#include "platform/desktop/RecorderHost.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlImageLoader.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/desktop/SdlTextRenderer.h"
#include "platform/desktop/SystemRandom.h"
#include "platform/desktop/TakeCard.h"
#include "platform/desktop/VoiceRecorder.h"
#include "platform/desktop/WindowFit.h"
#include "platform/desktop/WindowNotice.h"

namespace desktop {

// The family's word that the app plays without sound here.
const char* const DesktopPlatform::kNoSoundDevice = "没有找到声音设备，现在听不到声音";

std::unique_ptr<DesktopPlatform> DesktopPlatform::create(const DesktopOptions& options,
                                                         std::string& error) {
    std::unique_ptr<DesktopPlatform> p(new DesktopPlatform(options));
    if (!p->open(error)) return nullptr;
    return p;
}

DesktopPlatform::DesktopPlatform(const DesktopOptions& options) : options_(options) {}

engine::Log& DesktopPlatform::log() {
    return *log_;
}

void DesktopPlatform::setApplication(engine::Application* app) {
    events_->setApplication(app);
}

bool DesktopPlatform::open(std::string& error) {
    auto fail = [&](const char* what) {
        error = std::string(what) + ": " + SDL_GetError();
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
        options_.paced = false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    int w = int(std::lround(options_.size.width)), h = int(std::lround(options_.size.height));
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                         h, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) return fail("no window");
    SDL_SetWindowMinimumSize(window_, std::min(w, 320), std::min(h, 240));
    SDL_Renderer* r = createRenderer();
    if (!r) return fail("no renderer");
    // After the renderer: a GL one makes the window anew, and the window manager places the
    // new one where it likes, so a fit done before it would be lost.
    if (hasDisplay_ && options_.fitToDisplay) fitToDisplay();
    sdlRenderer_.reset(r, SDL_DestroyRenderer);
    // The app lays out once, for the surface: SDL scales it into the window (also a
    // high-density one), keeps its aspect with bars, and maps the mouse and fingers back.
    SDL_RenderSetLogicalSize(r, w, h);

    trace_ = options_.trace ? options_.trace : &nullTrace_;
    log_ = std::make_unique<ConsoleLog>(*trace_, options_.echoLog, stderr, options_.supply.log);
    folder_ =
        std::make_unique<engine::DirectoryAssets>(std::vector<std::string>{options_.assetDir});
    assets_ = &options_.supply.assetsOr(*folder_);
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    images_ = std::make_unique<SdlImageLoader>(sdlRenderer_);
    text_ = std::make_unique<SdlTextRenderer>(sdlRenderer_, *assets_, *log_);
    audio_ = std::make_unique<SdlAudio>(*assets_, *log_, options_.audioDriver);
    tracedAudio_ = std::make_unique<engine::TracedAudio>(*audio_, *trace_);
    std::unique_ptr<Microphone> microphone;  // null: SDL's default capture device
    if (options_.silentMicrophone)
        microphone = std::make_unique<SilentMicrophone>(VoiceRecorder::kSampleRate);
    recorder_ = std::make_unique<VoiceRecorder>(*log_, std::move(microphone));
    // Written on a thread of the store's own: another process's lock or a slow disk never
    // holds up a frame.
    settings_ = std::make_unique<engine::FileSettings>(options_.settingsPath, *log_, *trace_,
                                                       engine::FileSettings::kLockWait,
                                                       engine::FileSettings::Writes::onThread);
    if (options_.seed)
        random_ = std::make_unique<engine::SeededRandom>(*options_.seed);
    else
        random_ = std::make_unique<SystemRandom>();
    dialog_ = std::make_unique<MessageDialog>(*text_, *trace_);
    host_ =
        std::make_unique<RecorderHost>(*recorder_, *dialog_, *log_, *trace_, options_.hostMethod,
                                       [this](const std::string& t) { return dialog_->holds(t); });
    services_ = std::make_unique<engine::Services>(
        engine::Services{*renderer_, *images_, *text_, *tracedAudio_, *settings_, *assets_, *log_,
                         *random_, *dialog_, options_.supply.javaHostOr(*host_), *trace_});
    engine_ = std::make_unique<engine::Engine>(*services_);
    if (options_.practiceLog) host_->keepTakesIn(*options_.practiceLog, engine_->shownIndex());
    events_ = std::make_unique<EventPump>(engine_->director(), *dialog_);
    events_->setWindow(window_);
    events_->setRepaint([r = renderer_.get()] { r->invalidate(); });
    card_ = std::make_unique<TakeCard>(*text_, dialog_.get());
    renderer_->setOverlay(card_.get());
    notice_ = std::make_unique<WindowNotice>(*text_);
    renderer_->addOverlay(notice_.get());
    if (options_.tellMissingSound && audio_->withoutDevice()) notice_->show(kNoSoundDevice);
    return true;
}

DesktopPlatform::~DesktopPlatform() {
    // The scenes go first, then what they drew with, then the window and SDL itself.
    events_.reset();
    engine_.reset();
    services_.reset();
    host_.reset();
    notice_.reset();
    card_.reset();
    dialog_.reset();
    settings_.reset();
    random_.reset();
    recorder_.reset();
    tracedAudio_.reset();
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
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

namespace {

// The name of the GL driver behind `renderer` when it is one that draws on the processor
// (Mesa's llvmpipe, softpipe or swrast); empty for a GPU's driver or a renderer without GL.
std::string softwareGlDriver(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext())
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return {};
    std::string text(reinterpret_cast<const char*>(name)), lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "software", "swrast"})
        if (lower.find(soft) != std::string::npos) return text;
    return {};
}

}  // namespace

SDL_Renderer* DesktopPlatform::createRenderer() {
    // Where the software renderer draws (chosen, forced by SDL_RENDER_DRIVER, or the last
    // resort), it draws into the window's own pixels; SDL would otherwise show them
    // through a GL texture, which costs more than the drawing. GL renderers ignore this.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    // No vsync: the frames keep their own time (FramePacer), whatever the display's rate.
    SDL_Renderer* r = nullptr;
    // Without a GPU device GL can only draw on the processor: known without making the
    // throw-away GL renderer below (a tenth of a second and its idle threads).
    bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!options_.softwareRenderer && !named && DeviceSigns::ofThisMachine().glOnlyInSoftware())
        softwareGl_ = "no GPU device";
    else if (!options_.softwareRenderer) {
        r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        // GL on the processor spends several cores on what SDL's software renderer does
        // in a fraction of one; a renderer named in SDL_RENDER_DRIVER is kept as asked.
        if (r && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
            softwareGl_ = softwareGlDriver(r);
            if (!softwareGl_.empty()) {
                SDL_DestroyRenderer(r);
                r = nullptr;
            }
        }
    }
    if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

void DesktopPlatform::fitToDisplay() {
    // The window manager frames a new window a moment after it is shown and then says how
    // thick the frame is; without a window manager there is none, so the wait is short.
    // One that is late is heard on a later frame.
    for (int i = 0; i < 30; ++i) {
        SDL_PumpEvents();
        if (fitWithFrame()) return;
        SDL_Delay(10);
    }
    fitAwaitsFrame_ = true;
    place({});
}

void DesktopPlatform::fitLate() {
    // Full screen (the child's F11) before the frame came: the window is the child's now.
    if (fitAwaitsFrame_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN))
        fitAwaitsFrame_ = false;
    if (fitAwaitsFrame_ && fitWithFrame()) fitAwaitsFrame_ = false;
}

bool DesktopPlatform::fitWithFrame() {
    WindowFit::Borders b;
    if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) b = {};
    if (!b.top && !b.left && !b.bottom && !b.right) return false;
    place(b);
    return true;
}

void DesktopPlatform::place(WindowFit::Borders borders) {
    int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect usable;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    WindowFit::Rect r = WindowFit::place({usable.x, usable.y, usable.w, usable.h}, borders,
                                         int(std::lround(options_.size.width)),
                                         int(std::lround(options_.size.height)));
    SDL_SetWindowSize(window_, r.w, r.h);
    SDL_SetWindowPosition(window_, r.x, r.y);
}

std::string DesktopPlatform::rendererName() const {
    SDL_RendererInfo info;
    if (!sdlRenderer_ || SDL_GetRendererInfo(sdlRenderer_.get(), &info) != 0) return {};
    return info.name ? info.name : "";
}

void DesktopPlatform::onTakeEnded(
    std::function<void(const std::vector<std::int16_t>&, int)> listener) {
    host_->onTakeEnded(std::move(listener));
}

void DesktopPlatform::advance(float dt) {
    settings_->collect();  // what the settings' writes logged, on this thread
    card_->frame(dt);
    host_->frame(dt);
    notice_->advance(dt);
    engine_->director().mainLoop(dt);
}

bool DesktopPlatform::frame() {
    return frame(engine_->director().animationInterval());
}

bool DesktopPlatform::frame(double seconds) {
    if (!events_->poll()) return false;
    fitLate();
    if (options_.paced) pacer_.wait(engine_->director().animationInterval());
    advance(float(seconds));
    return true;
}

bool DesktopPlatform::screenshot(const std::string& path, std::string& why) {
    renderer_->captureNextFrame();
    engine_->director().drawFrame();
    SDL_Surface* frame = renderer_->capturedFrame();
    std::string error = frame ? "" : SDL_GetError();
    if (!frame || !PngFileWriter::save(frame, path, error)) {
        log_->printf("screenshot failed: %s (%s)", path.c_str(), error.c_str());
        why = error;
        return false;
    }
    return true;
}

void DesktopPlatform::run(const std::function<void(double seconds)>& beforeFrame) {
    std::uint64_t freq = SDL_GetPerformanceFrequency();
    std::uint64_t start = SDL_GetPerformanceCounter();
    pacer_.restart();
    while (events_->poll()) {
        fitLate();
        if (events_->inBackground()) {
            SDL_WaitEventTimeout(nullptr, 100);
            pacer_.restart();
            continue;
        }
        double elapsed = pacer_.wait(engine_->director().animationInterval());
        if (beforeFrame) beforeFrame(double(SDL_GetPerformanceCounter() - start) / double(freq));
        // The first frame, and one after a stall, moves the animations on by one interval.
        advance(float(elapsed > 0 ? elapsed : engine_->director().animationInterval()));
    }
}

}  // namespace desktop
