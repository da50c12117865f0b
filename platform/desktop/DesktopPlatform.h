#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/services/PlatformSupply.h"
#include "engine/services/Trace.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/WindowFit.h"

// The platform only points to these; their headers stay with whoever uses them.
struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Application;
class DirectoryAssets;
class Engine;
class FileSettings;
class Log;
class Random;
class TracedAudio;
struct Services;
}  // namespace engine

namespace practicelog {
class TakeKeeper;
}  // namespace practicelog

namespace desktop {

class ConsoleLog;
class EventPump;
class MessageDialog;
class RecorderHost;
class SdlAudio;
class SdlImageLoader;
class SdlRenderer;
class SdlTextRenderer;
class TakeCard;
class VoiceRecorder;
class WindowNotice;

struct DesktopOptions {
    // The drawing surface, fixed for the platform's life. The window shows it scaled to
    // whatever size it is given, the aspect kept (bars where the window's differs).
    engine::Size size{1024, 768};
    // The first window: the largest 4:3 one up to `size` that fits on the display (see
    // WindowFit); off, it is `size`.
    bool fitToDisplay = false;
    std::string title;
    std::string assetDir;
    std::string settingsPath;  // empty: in memory
    std::string videoDriver;   // empty: SDL's choice; "offscreen" for no display
    std::string audioDriver;   // empty: SDL's choice, then the dummy driver
    // Else accelerated, unless the GL driver itself draws on the processor (then SDL's own
    // software renderer costs far less) or SDL_RENDER_DRIVER names a renderer.
    bool softwareRenderer = false;
    // Frames wait for the real clock (a window a person watches); off, they run flat out.
    bool paced = false;
    // The voice recorder stands in for this static method of the Java host.
    engine::JavaStaticMethod hostMethod;
    // What the app's host hands over (assets as bytes, its log, its Java host, which then
    // answers instead of the voice recorder); what it leaves out is this platform's own.
    engine::PlatformSupply supply;
    // The voice recorder records silence from its own test source instead of a microphone,
    // so that what a run shows does not depend on the machine's sound devices (the tour).
    bool silentMicrophone = false;
    // With no sound device found, a notice in the window says so for a few seconds
    // (WindowNotice: no touches, no trace). Off, only the log does (scripts and the tour).
    bool tellMissingSound = false;
    engine::Trace* trace = nullptr;  // null: none
    // The random source: seeded, the same numbers every run; none, the system's own.
    std::optional<std::uint32_t> seed;
    bool echoLog = true;  // log lines to standard error too, not only to the trace
    // Where the voice recorder keeps its takes, by passage; null: only the latest, in memory.
    practicelog::TakeKeeper* practiceLog = nullptr;
};

// Every service on SDL2 (window, renderer, images, fonts, sound, microphone, input, the
// message dialog) plus the engine that uses them.
class DesktopPlatform {
  public:
    static const char* const kNoSoundDevice;
    // Null, with SDL's reason in `error`, when there is no window to be had.
    [[nodiscard]] static std::unique_ptr<DesktopPlatform> create(const DesktopOptions& options,
                                                                 std::string& error);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::Services& services() { return *services_; }
    SdlRenderer& renderer() { return *renderer_; }
    SdlAudio& audio() { return *audio_; }  // the engine plays through a traced wrapper
    SdlTextRenderer& text() { return *text_; }
    MessageDialog& dialog() { return *dialog_; }
    WindowNotice& notice() { return *notice_; }
    EventPump& events() { return *events_; }
    VoiceRecorder& recorder() { return *recorder_; }
    // The card a take earns, low in the window; it counts its time down with the frames.
    TakeCard& card() { return *card_; }
    // Told of each take the voice recorder ends, with its samples and their rate, on the
    // frame thread; none by default.
    void onTakeEnded(std::function<void(const std::vector<std::int16_t>&, int)> listener);
    engine::Log& log();
    SDL_Window* window() const { return window_; }
    // The window's drawing surface in pixels. The director learns it from whoever starts
    // the app (its launcher), which is why it is not set here.
    engine::Size surfaceSize() const { return options_.size; }
    // False on SDL's offscreen (or dummy) video driver: the window is nowhere to be seen.
    bool hasDisplay() const { return hasDisplay_; }
    // Which SDL renderer draws ("software", "opengl", ...).
    std::string rendererName() const;
    // The GL driver's name when the accelerated renderer was tried and set aside because
    // that driver draws on the processor, "no GPU device" when it was not tried since GL
    // could only draw there; empty otherwise.
    const std::string& softwareGl() const { return softwareGl_; }

    void setApplication(engine::Application* app);

    // Input, then one frame at the director's interval (waiting for the clock when paced).
    // False once the window has been closed.
    bool frame();
    // Input, then one frame of `seconds` (real elapsed time, measured by the caller),
    // waiting for the clock first when paced. False once the window has been closed.
    bool frame(double seconds);
    // One frame of `dt` seconds: the microphone (and what the voice host must tell), timers,
    // actions, drawing, shown.
    void advance(float dt);
    // The current state drawn again and written as a PNG file; false (logged, and the
    // reason in `why` if given) when the file was not written whole.
    [[nodiscard]] bool screenshot(const std::string& path, std::string& why);
    // Frames on the real clock until the window is closed; a minimised window sleeps.
    // `beforeFrame`, if given, hears the seconds run so far before each frame.
    void run(const std::function<void(double seconds)>& beforeFrame = {});

  private:
    explicit DesktopPlatform(const DesktopOptions& options);
    [[nodiscard]] bool open(std::string& error);
    SDL_Renderer* createRenderer();
    void fitToDisplay();
    // True when the window manager announced its frame: the window placed with it.
    bool fitWithFrame();
    // After input: the window placed again once a late window manager told its frame.
    void fitLate();
    void place(WindowFit::Borders borders);

    DesktopOptions options_;
    bool sdlReady_ = false;
    bool hasDisplay_ = false;
    // Placed before the window manager announced its frame (a loaded machine): placed again
    // on the first frame that knows it.
    bool fitAwaitsFrame_ = false;
    SDL_Window* window_ = nullptr;
    std::shared_ptr<SDL_Renderer> sdlRenderer_;
    std::string softwareGl_;
    FramePacer pacer_ = FramePacer::realTime();

    engine::NullTrace nullTrace_;
    engine::Trace* trace_ = nullptr;
    std::unique_ptr<ConsoleLog> log_;
    std::unique_ptr<engine::DirectoryAssets> folder_;
    engine::AssetFiles* assets_ = nullptr;  // the host's, or the folder
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlImageLoader> images_;
    std::unique_ptr<SdlTextRenderer> text_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<engine::TracedAudio> tracedAudio_;
    std::unique_ptr<VoiceRecorder> recorder_;
    std::unique_ptr<engine::FileSettings> settings_;
    std::unique_ptr<engine::Random> random_;
    std::unique_ptr<MessageDialog> dialog_;
    std::unique_ptr<TakeCard> card_;  // draws the dialog over itself
    std::unique_ptr<WindowNotice> notice_;
    std::unique_ptr<RecorderHost> host_;
    std::unique_ptr<engine::Services> services_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<EventPump> events_;
};

}  // namespace desktop
