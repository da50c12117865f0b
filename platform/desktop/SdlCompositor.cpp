#include "platform/desktop/SdlCompositor.h"

#include <algorithm>
#include <cmath>

namespace desktop {

bool SdlCompositor::begin(int width, int height, int outputWidth, int outputHeight) {
    if (outputWidth != outputWidth_ || outputHeight != outputHeight_) whole_ = true;  // resized
    outputWidth_ = outputWidth, outputHeight_ = outputHeight;
    if (width != width_ || height != height_) {
        frame_.reset();
        stretch_.reset();
        kept_ = false;
        width_ = width, height_ = height;
    }
    if (width <= 0 || height <= 0) return drawing_ = false;
    // An unscaled window of the software renderer keeps its pixels: it is the frame itself.
    bool direct = software_ && unscaled();
    if (direct != direct_) kept_ = false;  // the last frame is in the other one
    direct_ = direct;
    if (direct_) return drawing_ = true;
    if (!frame_) {
        // The window's own format, so that an unscaled frame is copied byte for byte.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
            Uint32 f = SDL_GetWindowPixelFormat(window);
            if (f != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(f) == 4 &&
                !SDL_ISPIXELFORMAT_FOURCC(f))
                format = f;
        }
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!t)
            t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  width, height);
        if (!t) return drawing_ = false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_QueryTexture(t, &format_, nullptr, nullptr, nullptr);
        frame_.reset(t, SDL_DestroyTexture);
    }
    drawing_ = SDL_SetRenderTarget(renderer_, frame_.get()) == 0;
    if (!drawing_) kept_ = false;
    return drawing_;
}

int SdlCompositor::present(const std::vector<SDL_Rect>& regions) {
    SDL_assert(drawing_ && "a frame is presented once it was drawn");
    SDL_Renderer* r = renderer_;
    drawing_ = false;
    kept_ = true;
    if (direct_) {  // the window has them already
        bool whole = whole_ || regions.empty();
        whole_ = false;
        return whole ? 0 : int(regions.size());
    }
    // A GL window keeps nothing from the frame before; a whole frame drawn is shown whole.
    bool whole = whole_ || !software_ || regions.empty();
    whole_ = false;
    // A scaled window on the software renderer: the frame is read while it is the target.
    int stretched = software_ && !unscaled() ? presentStretched(regions, whole) : -1;
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    if (stretched >= 0) return stretched;
    if (software_ && !unscaled()) whole = true;
    SDL_Rect all{0, 0, width_, height_};
    if (whole) {
        if (!unscaled()) {  // the bars
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
        SDL_RenderCopy(r, frame_.get(), &all, &all);
        return 0;
    }
    for (const SDL_Rect& region : regions) SDL_RenderCopy(r, frame_.get(), &region, &region);
    return int(regions.size());
}

int SdlCompositor::presentStretched(const std::vector<SDL_Rect>& regions, bool whole) {
    SDL_Renderer* r = renderer_;
    // The stretch is written straight into the window's pixels (the software renderer's own
    // target there), which saves a copy of every stretched pixel through a texture.
    SDL_Window* window = SDL_RenderGetWindow(r);
    SDL_Surface* shown = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!shown || shown->format->format != format_ || shown->w != outputWidth_ ||
        shown->h != outputHeight_)
        return -1;
    // The surface's part of the window: scaled to fit, its aspect kept, centred.
    float scale =
        std::min(float(outputWidth_) / float(width_), float(outputHeight_) / float(height_));
    int aw = std::max(1, int(std::lround(float(width_) * scale)));
    int ah = std::max(1, int(std::lround(float(height_) * scale)));
    int ax = (outputWidth_ - aw) / 2, ay = (outputHeight_ - ah) / 2;
    if (!stretch_ || stretch_->toWidth() != aw || stretch_->toHeight() != ah) {
        stretch_.emplace(width_, height_, aw, ah);
        whole = true;
    }
    rects_.clear();
    shownRects_.clear();
    if (whole)
        rects_.push_back({0, 0, aw, ah});
    else
        for (const SDL_Rect& region : regions) {
            FrameStretch::Rect to = stretch_->reach({region.x, region.y, region.w, region.h});
            if (to.w > 0 && to.h > 0) rects_.push_back(to);
        }
    // Drawn into the frame so far, and nothing left for the window before the stretch.
    SDL_RenderFlush(r);
    if (SDL_MUSTLOCK(shown) && SDL_LockSurface(shown) != 0) return -1;
    if (whole) paintBars(shown, {ax, ay, aw, ah});
    bool read = true;
    for (const FrameStretch::Rect& to : rects_) {
        FrameStretch::Rect from = stretch_->sources(to);
        sources_.resize(std::size_t(from.w) * std::size_t(from.h));
        SDL_Rect area{from.x, from.y, from.w, from.h};
        read = SDL_RenderReadPixels(r, &area, format_, sources_.data(), from.w * 4) == 0;
        if (!read) break;
        auto* out = static_cast<std::uint32_t*>(shown->pixels) +
                    std::ptrdiff_t(ay + to.y) * (shown->pitch / 4) + ax + to.x;
        stretch_->stretch({sources_.data(), from.w, from}, to, out, shown->pitch / 4);
    }
    if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
    if (!read) return -1;
    if (!whole)
        for (const FrameStretch::Rect& to : rects_)
            shownRects_.push_back({ax + to.x, ay + to.y, to.w, to.h});
    return whole ? 0 : int(rects_.size());
}

void SdlCompositor::show() {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (shownRects_.empty() || !window) {
        SDL_RenderPresent(renderer_);
    } else {
        // What SDL_RenderPresent does on the software renderer, for the rectangles alone.
        SDL_RenderFlush(renderer_);
        if (!(SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)))
            (void)SDL_UpdateWindowSurfaceRects(window, shownRects_.data(), int(shownRects_.size()));
    }
    shownRects_.clear();
}

void SdlCompositor::paintBars(SDL_Surface* shown, const SDL_Rect& picture) {
    Uint32 black = SDL_MapRGB(shown->format, 0, 0, 0);
    int right = picture.x + picture.w, bottom = picture.y + picture.h;
    const SDL_Rect bars[] = {{0, 0, shown->w, picture.y},
                             {0, bottom, shown->w, shown->h - bottom},
                             {0, picture.y, picture.x, picture.h},
                             {right, picture.y, shown->w - right, picture.h}};
    SDL_Rect clip;
    SDL_GetClipRect(shown, &clip);  // the renderer's: the surface's part of the window
    SDL_SetClipRect(shown, nullptr);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(shown, &bar, black);
    SDL_SetClipRect(shown, &clip);
}

bool SdlCompositor::readFrame(std::vector<std::uint32_t>& out) {
    SDL_assert(!drawing_ && "the frame is read between frames");
    if (!kept_) return false;
    out.resize(std::size_t(width_) * std::size_t(height_));
    if (direct_)
        return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                                    width_ * 4) == 0;
    if (SDL_SetRenderTarget(renderer_, frame_.get()) != 0) return false;
    bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                                     width_ * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    return read;
}

}  // namespace desktop
