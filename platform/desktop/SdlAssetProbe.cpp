/*
 * Checks assets by really loading them with the SDL libraries, without a window or a sound device,
 * and answers with a status and, on failure, a reason. The constructor sets up pictures, sound and
 * fonts independently; where one fails, only the checks that need it report it, and the rest go on
 * working. Each check reads the file within its limits first, then decodes it and drops the
 * result.
 */
#include "platform/desktop/SdlAssetProbe.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <climits>

#include "engine/services/AssetLimits.h"

namespace desktop {

namespace {

using Result = engine::AssetProbe::Result;
using Status = Result::Status;

// SDL's error text may be empty, and a failure should still carry a reason.
Result unreadable(const char* reason) {
    return {Status::Unreadable, {}, reason && *reason ? reason : "cannot be read"};
}

// SDL takes the length as an int, so larger files get no reader. The stream reads from `bytes`
// without copying, so the string must outlive it.
SDL_RWops* readerOf(const std::string& bytes) {
    return bytes.size() > std::size_t(INT_MAX)
               ? nullptr
               : SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
}

}  // namespace

SdlAssetProbe::SdlAssetProbe(const engine::AssetFiles& assets) : assets_(assets) {
    // The image loader needs a renderer to make textures for; one pixel is enough, as no picture
    // is drawn to it here.
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (SDL_Renderer* r = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr) {
        renderer_ = std::shared_ptr<SDL_Renderer>(r, SDL_DestroyRenderer);
        images_ = std::make_unique<SdlImageLoader>(renderer_);
    }
    // The dummy device only so that SDL_mixer converts what it loads; a real one would
    // make the check depend on the machine's sound.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        audioOpen_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        // Undone at once, so that audioOpen_ alone tells the destructor whether both the device
        // and the subsystem are to be closed.
        if (!audioOpen_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // The driver is chosen when the subsystem starts, so the override is no longer needed and must
    // not steer later audio starts in this process.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    ttfReady_ = TTF_Init() == 0;
}

SdlAssetProbe::~SdlAssetProbe() {
    // The text renderer and the image loader share the renderer, and the renderer draws into
    // target_, so they go in this order and the surface last.
    text_.reset();
    images_.reset();
    renderer_.reset();
    if (target_) SDL_FreeSurface(target_);
    if (audioOpen_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (ttfReady_) TTF_Quit();
}

Result SdlAssetProbe::image(const std::string& name) {
    Result failure;
    auto bytes = read(assets_, name, engine::AssetLimits::kPictureBytes, failure);
    if (!bytes) return failure;
    // Before decoding, as the app's texture cache: a small file may claim gigabytes.
    if (auto refused = refusedImage(*bytes)) return *refused;
    if (!images_) return unreadable("no software renderer to decode into");
    // A file the whole-PNG check refuses never reaches the image library: no error of an
    // earlier file may stand for it.
    SDL_ClearError();
    auto texture = images_->load(name, *bytes);
    if (!texture) return unreadable(IMG_GetError());
    return {Status::Usable, texture->pixelSize(), {}};
}

// Music and effects go through different SDL_mixer loaders, so `music` must match how the app will
// play the file.
Result SdlAssetProbe::sound(const std::string& name, bool music) {
    Result failure;
    auto bytes = read(assets_, name, engine::AssetLimits::kSoundBytes, failure);
    if (!bytes) return failure;
    if (!audioOpen_) return unreadable("SDL_mixer cannot open even its dummy device");
    SDL_RWops* rw = readerOf(*bytes);
    if (!rw) return unreadable(SDL_GetError());
    // The reader is closed here whatever SDL_mixer makes of it.
    if (music) {
        Mix_Music* m = Mix_LoadMUS_RW(rw, 0);
        SDL_RWclose(rw);
        if (!m) return unreadable(Mix_GetError());
        Mix_FreeMusic(m);
    } else {
        Mix_Chunk* c = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
        if (!c) return unreadable(Mix_GetError());
        Mix_FreeChunk(c);
    }
    return {Status::Usable, {}, {}};
}

Result SdlAssetProbe::font(const std::string& name) {
    Result failure;
    auto bytes = readFont(assets_, name, failure);
    if (!bytes) return failure;
    if (!ttfReady_) return unreadable("SDL_ttf did not start");
    SDL_RWops* rw = readerOf(*bytes);
    // The 1 hands the reader to SDL_ttf, which closes it even when opening fails, so unlike in
    // sound() it is not closed here. The size only serves to open the font.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
    if (!font) return unreadable(TTF_GetError());
    TTF_CloseFont(font);
    return {Status::Usable, {}, {}};
}

bool SdlAssetProbe::textFits(const std::string& text, const engine::TextStyle& style) {
    // With no renderer nothing can be measured, and the text counts as fitting: true is then no
    // proof that it does.
    if (!renderer_) return true;
    // Made at the first question and kept, so probes that never ask about text do without it.
    if (!text_) text_ = std::make_unique<SdlTextRenderer>(renderer_, assets_, quiet_);
    return text_->fitsBox(text, style);
}

}  // namespace desktop
