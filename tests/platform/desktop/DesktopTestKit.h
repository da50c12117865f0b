#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/EventPump.h"
#include "platform/desktop/MessageDialog.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/desktop/SdlTextRenderer.h"
#include "platform/desktop/VoiceRecorder.h"
#include "tests/support/RecordingLog.h"
#include "tests/support/TempDir.h"

namespace desktoptest {

// A throw-away folder for one test's assets and output files.
struct TempDir : testsupport::TempDir {
    TempDir() : testsupport::TempDir("primer-desktop") {}
};

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// Colours of the four quarters of the test image, so mirroring and turning show.
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0};

// Writes a PNG of w x h: one colour, or (quarters) red top left, green top right, blue
// bottom left, yellow bottom right.
inline void writeImage(const std::string& path, int w, int h, Rgb colour, bool quarters = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgb c = colour;
            if (quarters)
                c = y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kYellow);
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            row[x] = 0xFF000000u | Uint32(c.r) << 16 | Uint32(c.g) << 8 | Uint32(c.b);
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

// A 16-bit mono WAV of a square wave (loud, so that a mixed result is plain to see).
inline void writeTone(const std::string& path, double seconds, int rate = 44100,
                      std::int16_t level = 12000) {
    std::vector<std::int16_t> samples(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t((i / 50) % 2 ? level : -level);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::uint32_t bytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(std::uint32_t(rate)), u32(std::uint32_t(rate) * 2), u16(2),
        u16(16);
    out.write("data", 4), u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

inline Rgb pixel(SDL_Surface* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1};
    Uint32 p =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return {r, g, b};
}

inline bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The desktop platform without a display: SDL's offscreen video driver and the software
// renderer (byte-stable from run to run), the dummy sound driver.
// Sets an environment variable for a scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// No display and no sound, as on a build machine: SDL's offscreen video driver and its
// dummy sound driver, asked for through the environment, as run.sh does, so that code
// which opens its own window gets them too.
struct ScopedNoDisplay {
    ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
};

// Keeps every trace event as "kind details" (log lines come as "log ...").
class RecordingTrace : public engine::Trace {
  public:
    void event(std::string_view kind, std::string_view details) override {
        lines.push_back(std::string(kind) + " " + std::string(details));
    }
    int count(const std::string& line) const {
        return int(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::string> lines;
};

using RecordingLog = testsupport::RecordingLog;

// Raw 16-bit samples from a file (what SDL's disk audio driver reads and writes).
inline std::vector<std::int16_t> readSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

inline int loudest(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

inline desktop::DesktopOptions offscreenOptions(const std::string& assetDir, int w = 1024,
                                                int h = 768, engine::Trace* trace = nullptr) {
    desktop::DesktopOptions o;
    o.size = {float(w), float(h)};
    o.title = "test";
    o.assetDir = assetDir;
    o.videoDriver = "offscreen";
    o.audioDriver = "dummy";
    o.softwareRenderer = true;
    o.trace = trace;
    return o;
}

inline std::unique_ptr<desktop::DesktopPlatform> offscreen(const std::string& assetDir,
                                                           int w = 1024, int h = 768,
                                                           engine::Trace* trace = nullptr) {
    std::string error;
    auto p = desktop::DesktopPlatform::create(offscreenOptions(assetDir, w, h, trace), error);
    EXPECT_TRUE(p) << error;
    // What the app's launcher does with the surface it is given.
    if (p) p->engine().director().setFrameSize(p->surfaceSize());
    return p;
}

// Draws the current state once more and keeps its pixels.
inline SDL_Surface* drawAndCapture(desktop::DesktopPlatform& p) {
    p.renderer().captureNextFrame();
    p.engine().director().drawFrame();
    return p.renderer().capturedFrame();
}

}  // namespace desktoptest
