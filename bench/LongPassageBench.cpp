// A long passage in the reading screen's text box (650x600, the Kai face at 25) on the
// desktop's text renderer. BM_LongPassageLabel/<KiB> draws it as a label does: only what
// the box shows is laid out. BM_LongPassageWrappedWhole/<KiB> has SDL_ttf wrap the whole
// text into one surface, what drawing it without that cut costs, for comparison (it grows
// much faster than the text, so it runs at small sizes only).
#if PRIMER_HAVE_DESKTOP

#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "engine/assets/DirectoryAssets.h"
#include "engine/base/Log.h"
#include "platform/desktop/FontLocator.h"
#include "platform/desktop/SdlTextRenderer.h"
#include "screens/reading/JingDu.h"

namespace {

struct QuietLog : engine::Log {
    void write(std::string_view) override {}
};

std::string passage(std::size_t kib) {
    const std::string line = "云对雨，雪对风，晚照对晴空。来鸿对去燕，宿鸟对鸣虫。\n";
    std::string text;
    while (text.size() < kib * 1024) text += line;
    return text;
}

void BM_LongPassageLabel(benchmark::State& state) {
    engine::DirectoryAssets assets({PRIMER_TEST_ASSETS});
    QuietLog log;
    desktop::SdlTextRenderer text(nullptr, assets, log);
    const std::string body = passage(std::size_t(state.range(0)));
    for (auto _ : state) SDL_FreeSurface(text.renderSurface(body, primer::JingDu::labelStyle()));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(body.size()));
}
BENCHMARK(BM_LongPassageLabel)
    ->Arg(16)
    ->Arg(64)
    ->Arg(1024)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond);

void BM_LongPassageWrappedWhole(benchmark::State& state) {
    engine::DirectoryAssets assets({PRIMER_TEST_ASSETS});
    desktop::FontLocator fonts(assets);
    const std::string body = passage(std::size_t(state.range(0)));
    auto face = fonts.find(primer::JingDu::kFont, body);
    if (!face || TTF_Init() != 0) {
        state.SkipWithError("no Kai face");
        return;
    }
    TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), 25, face->index);
    for (auto _ : state)
        SDL_FreeSurface(TTF_RenderUTF8_Blended_Wrapped(font, body.c_str(), {255, 255, 255, 255},
                                                       int(primer::JingDu::kLabelBox.width)));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(body.size()));
    TTF_CloseFont(font);
    TTF_Quit();
}
BENCHMARK(BM_LongPassageWrappedWhole)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
