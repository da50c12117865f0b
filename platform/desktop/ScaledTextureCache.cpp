/*
 * Looks up a picture by handle, source rectangle and drawn size, and on a repeated miss renders it
 * into a target texture of that size. The list holds the entries in order of use, the index points
 * into it, and bytes_ is the sum of their sizes; these three must change together. beginFrame()
 * has to run once per frame, because its counter decides which misses are consecutive and which
 * entries may be evicted.
 */
#include "platform/desktop/ScaledTextureCache.h"

#include <functional>

namespace desktop {

std::size_t ScaledTextureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.handle);
    // Multiplying before each mix makes the order count, so swapped values such as 20 x 30 and 30
    // x 20 normally hash apart.
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

void ScaledTextureCache::beginFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Taken before the erase, which would leave `it` invalid.
        auto next = std::next(it);
        // A count of 1 is the entry's own reference.
        if (it->held->refCount() == 1) erase(it);
        it = next;
    }
    // Misses older than the last frame can no longer be asked twice running.
    std::erase_if(asked_, [&](const auto& a) { return a.second + 1 < frame_; });
}

void ScaledTextureCache::clear() {
    index_.clear();
    entries_.clear();
    asked_.clear();
    bytes_ = 0;
}

void ScaledTextureCache::erase(List::iterator it) {
    bytes_ -= it->bytes;
    // The key lives inside the entry, so the index must be cleared before the list node goes.
    index_.erase(it->key);
    entries_.erase(it);
}

bool ScaledTextureCache::makeRoom(std::size_t bytes) {
    if (bytes > budget_) return false;
    // The list cannot run empty here: with no entries bytes_ is 0, and a request within the budget
    // already fits.
    while (bytes_ + bytes > budget_) {
        auto last = std::prev(entries_.end());
        if (last->lastFrame == frame_) return false;  // all in use in this frame
        erase(last);
    }
    return true;
}

ScaledTextureCache::Found ScaledTextureCache::find(SDL_Renderer* renderer,
                                                   const engine::Texture& texture,
                                                   SDL_Texture* handle, const SDL_Rect& source,
                                                   int width, int height, bool now) {
    Key key{handle, source.x, source.y, source.w, source.h, width, height};
    if (auto hit = index_.find(key); hit != index_.end()) {
        hit->second->lastFrame = frame_;
        // Splicing moves the node without invalidating iterators, so the index needs no update.
        entries_.splice(entries_.begin(), entries_, hit->second);
        return {hit->second->scaled.get(), false};
    }
    auto [asked, first] = asked_.try_emplace(key, frame_);
    // A key first missed in frame 10 is noted and refused. Asked again in frame 11 it goes on to
    // be built; if it next comes in frame 12, the count starts over.
    if (!now && (first || asked->second + 1 < frame_)) {
        asked->second = frame_;
        return {};
    }
    asked_.erase(asked);

    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    // Keeps the source's own format if it has 4 bytes a pixel, as the size sum below assumes;
    // others become ARGB8888.
    if (SDL_QueryTexture(handle, &format, nullptr, nullptr, nullptr) != 0 ||
        SDL_BYTESPERPIXEL(format) != 4)
        format = SDL_PIXELFORMAT_ARGB8888;
    std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (!makeRoom(bytes)) return {};
    std::unique_ptr<SDL_Texture, TextureDeleter> scaled(
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!scaled) return {};
    // The pixels as they are: no blending or tint on the way in (the window's copy applies
    // them after its stretch); the texture's own modes are put back after.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(handle, &blend);
    SDL_GetTextureColorMod(handle, &r, &g, &b);
    SDL_GetTextureAlphaMod(handle, &a);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    bool ok = SDL_SetRenderTarget(renderer, scaled.get()) == 0 &&
              SDL_RenderCopy(renderer, handle, &source, nullptr) == 0;
    SDL_SetRenderTarget(renderer, target);
    SDL_SetTextureBlendMode(handle, blend);
    SDL_SetTextureColorMod(handle, r, g, b);
    SDL_SetTextureAlphaMod(handle, a);
    // Built is true even on failure, since the render target was switched and the caller must set
    // its clip again.
    if (!ok) return {nullptr, true};
    SDL_Texture* out = scaled.get();
    entries_.push_front(Entry{key, std::move(scaled),
                              engine::RefPtr<const engine::Texture>(&texture), bytes, frame_});
    index_.emplace(key, entries_.begin());
    bytes_ += bytes;
    return {out, true};
}

}  // namespace desktop
