#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "engine/assets/DirectoryAssets.h"
#include "engine/core/Engine.h"
#include "engine/store/FileSettings.h"
#include "engine/services/PlatformSupply.h"
#include "engine/services/TracedAudio.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/HeadlessTextRenderer.h"
#include "platform/headless/PngHeaderLoader.h"
#include "platform/headless/TraceWriter.h"

namespace headless {

struct HeadlessOptions {
    std::string assetDir;
    std::string settingsPath;  // empty: in memory
    std::uint32_t seed = 1;
    std::ostream* traceOut = nullptr;
    bool echoLog = false;
    // Trace lines, log lines and host calls are also kept for reading back (tests); a long
    // run turns this off so that its memory stays flat in the number of events.
    bool keepRecords = true;
    // What the app's host hands over (assets as bytes, its log, its Java host); what it
    // leaves out is this platform's own: the asset folder, standard error (when echoing),
    // the tracing stand-in.
    engine::PlatformSupply supply;
};

// Every service without a window or a sound device, plus the engine that uses them.
// Deterministic: same options and same input give the same trace.
class HeadlessPlatform {
  public:
    explicit HeadlessPlatform(const HeadlessOptions& options);

    engine::Engine& engine() { return *engine_; }
    engine::Services& services() { return services_; }
    TraceWriter& trace() { return trace_; }
    const TraceWriter& trace() const { return trace_; }
    TraceLog& log() { return log_; }
    HeadlessRenderer& renderer() { return renderer_; }
    HeadlessAudio& audio() { return audio_; }
    engine::FileSettings& settings() { return settings_; }
    HeadlessJavaHost& javaHost() { return host_; }
    HeadlessMessageBox& messageBox() { return messageBox_; }

    // Runs one frame at the director's frame interval and advances the trace clock.
    void frame();
    // One frame of `seconds` (real elapsed time), the trace clock with it.
    void frame(double seconds);
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    void seconds(double s);

  private:
    TraceWriter trace_;
    TraceLog log_;
    engine::DirectoryAssets folder_;
    engine::AssetFiles& assets_;  // the host's, or the folder
    HeadlessRenderer renderer_;
    PngHeaderLoader images_;
    HeadlessTextRenderer text_;
    HeadlessAudio audio_;
    engine::TracedAudio tracedAudio_;  // what the engine plays through
    engine::FileSettings settings_;
    SeededRandom random_;
    HeadlessMessageBox messageBox_;
    HeadlessJavaHost host_;
    engine::Services services_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace headless
