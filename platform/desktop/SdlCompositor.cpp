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
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    // A GL window keeps nothing from the frame before; a whole frame drawn is shown whole.
    bool whole = whole_ || !software_ || regions.empty();
    whole_ = false;
    if (software_ && !unscaled()) {
        int shown = presentStretched(regions, whole);
        if (shown >= 0) return shown;
        whole = true;
    }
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
    // The surface's part of the window: scaled to fit, its aspect kept, centred.
    float scale =
        std::min(float(outputWidth_) / float(width_), float(outputHeight_) / float(height_));
    int aw = std::max(1, int(std::lround(float(width_) * scale)));
    int ah = std::max(1, int(std::lround(float(height_) * scale)));
    int ax = (outputWidth_ - aw) / 2, ay = (outputHeight_ - ah) / 2;
    if (!stretch_ || stretch_->toWidth() != aw || stretch_->toHeight() != ah || !stretched_) {
        stretched_.reset();
        stretch_.emplace(width_, height_, aw, ah);
        SDL_Texture* t = SDL_CreateTexture(r, format_, SDL_TEXTUREACCESS_STREAMING, aw, ah);
        if (!t) return -1;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        stretched_.reset(t, SDL_DestroyTexture);
        whole = true;
    }
    std::vector<FrameStretch::Rect> rects;
    if (whole)
        rects.push_back({0, 0, aw, ah});
    else
        for (const SDL_Rect& region : regions) {
            FrameStretch::Rect to = stretch_->reach({region.x, region.y, region.w, region.h});
            if (to.w > 0 && to.h > 0) rects.push_back(to);
        }
    if (SDL_SetRenderTarget(r, frame_.get()) != 0) return -1;
    for (const FrameStretch::Rect& to : rects) {
        FrameStretch::Rect from = stretch_->sources(to);
        sources_.resize(std::size_t(from.w) * std::size_t(from.h));
        SDL_Rect read{from.x, from.y, from.w, from.h}, locked{to.x, to.y, to.w, to.h};
        void* out = nullptr;
        int pitch = 0;
        if (SDL_RenderReadPixels(r, &read, format_, sources_.data(), from.w * 4) != 0 ||
            SDL_LockTexture(stretched_.get(), &locked, &out, &pitch) != 0) {
            SDL_SetRenderTarget(r, nullptr);
            return -1;
        }
        stretch_->stretch({sources_.data(), from.w, from}, to, static_cast<std::uint32_t*>(out),
                          pitch / 4);
        SDL_UnlockTexture(stretched_.get());
    }
    SDL_SetRenderTarget(r, nullptr);
    // Copied pixel for pixel: the window's logical size is lifted meanwhile.
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(r, &lw, &lh);
    SDL_RenderSetLogicalSize(r, 0, 0);
    if (whole) {  // the bars
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    for (const FrameStretch::Rect& to : rects) {
        SDL_Rect from{to.x, to.y, to.w, to.h}, at{ax + to.x, ay + to.y, to.w, to.h};
        SDL_RenderCopy(r, stretched_.get(), &from, &at);
    }
    SDL_RenderSetLogicalSize(r, lw, lh);
    return whole ? 0 : int(rects.size());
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
