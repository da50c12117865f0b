#include "platform/desktop/SdlPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/DamageRegions.h"
#include "platform/desktop/QuadMapping.h"
#include "platform/desktop/SdlTexture.h"
#include "platform/desktop/TurnedCopy.h"

namespace desktop {

namespace {

// Rows of a turned copy's box copied together, each band as wide as its widest row.
constexpr int kBandRows = 16;

void setModes(SDL_Texture* t, const engine::DrawQuad& q, bool opaque) {
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(t, q.opacity);
}

}  // namespace

namespace {

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlPainter::SdlPainter(std::shared_ptr<SDL_Renderer> renderer)
    : renderer_(std::move(renderer)),
      software_(isSoftware(renderer_.get())),
      compositor_(renderer_.get(), software_) {}

void SdlPainter::beginFrame(engine::Size surface) {
    surface_ = surface;
    for (Turned& t : turned_) t.current = false;  // a texture freed since may be reused
    counts_ = {};
    clips_.clear();
    ownClips_.clear();
    drawnRegions_.clear();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    outputWidth_ = ow, outputHeight_ = oh;
    int w = int(std::lround(surface.width)), h = int(std::lround(surface.height));
    (void)compositor_.begin(w, h, ow, oh);  // else straight into the window
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    inRegion_ = false;
    clearPending_ = true;
}

void SdlPainter::beginRegion(const SDL_Rect& region) {
    SDL_assert(compositor_.drawing() &&
               "regions are drawn only into a frame that keeps the last one");
    if (inRegion_) settleClear(nullptr);  // the region before drew nothing at all
    // The region is the outermost clip: every clip of the frame is cut to it.
    clips_.assign(1, region);
    ownClips_.clear();
    inRegion_ = true;
    applyClip();
    clearPending_ = true;
    drawnRegions_.push_back(region);
    ++counts_.regions;
}

bool SdlPainter::unscaled() const {
    return outputWidth_ == int(std::lround(surface_.width)) &&
           outputHeight_ == int(std::lround(surface_.height));
}

bool SdlPainter::outputSizeChanged() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    return ow != outputWidth_ || oh != outputHeight_;
}

void SdlPainter::settleClear(const engine::DrawQuad* first) {
    if (!clearPending_) return;
    clearPending_ = false;
    // The frame has nothing outside the surface; drawn straight into a window, the bars
    // beside a scaled surface need the clear.
    if (fast_ && first && clips_.size() == (inRegion_ ? 1 : 0) && first->coversSurface(surface_) &&
        (compositor_.drawing() || unscaled()))
        return;
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    if (inRegion_) {
        // A clear ignores the clip: the region alone is painted black, as a clear paints it.
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(renderer_.get(), &clips_.front());
        SDL_RenderFillRect(renderer_.get(), &clips_.front());
        applyClip();
        counts_.cleared = true;
        return;
    }
    SDL_RenderClear(renderer_.get());
    counts_.cleared = true;
}

void SdlPainter::drawQuad(const engine::DrawQuad& q) {
    if (!inRegion_) return paint(q);
    settleClear(&q);
    // Where the quad's pixels lie, as far as the frame's own clip lets them show.
    SDL_Rect box = DamageRegions::footprint(q, surface_.height), inClip;
    SDL_Rect whole{0, 0, int(std::lround(surface_.width)), int(std::lround(surface_.height))};
    const SDL_Rect& clip = ownClips_.empty() ? whole : ownClips_.back();
    if (!SDL_IntersectRect(&box, &clip, &inClip)) {
        ++counts_.skipped;
        return;
    }
    SDL_Rect within;
    if (!SDL_IntersectRect(&inClip, &clips_.front(), &within)) {
        ++counts_.outside;  // SDL would clip it away too, but only after building a turned copy
        return;
    }
    if (!SDL_RectEquals(&within, &inClip)) return paint(q);  // cut by the region's edge
    // Wholly inside the region: drawn under the frame's own clip, as the whole frame draws
    // it (SDL places a turned or stretched copy a little differently when the clip cuts it).
    SDL_RenderSetClipRect(renderer_.get(), ownClips_.empty() ? nullptr : &ownClips_.back());
    paint(q);
    applyClip();
}

void SdlPainter::paint(const engine::DrawQuad& q) {
    settleClear(&q);
    const auto* texture = dynamic_cast<const SdlTexture*>(q.texture);
    SDL_Texture* handle = texture ? texture->handle() : nullptr;
    if (!handle || q.opacity == 0 || clippedAway()) {
        ++counts_.skipped;
        return;
    }
    QuadMapping m =
        QuadMapping::of(q, surface_.height, float(texture->width()), float(texture->height()));
    if (!m.visible) {
        ++counts_.skipped;
        return;
    }
    if (m.skewed) {
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        SDL_Color tint{q.color.r, q.color.g, q.color.b, q.opacity};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const auto& c = m.corners[std::size_t(i)];
            v[i] = {{c.x, c.y}, tint, {c.u, c.v}};
        }
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_.get(), handle, v, 4, kIndices, 6);
        ++counts_.meshes;
        return;
    }
    bool opaque = fast_ && q.isOpaque();
    counts_.opaque += opaque ? 1 : 0;
    setModes(handle, q, opaque);
    SDL_Rect src{int(std::lround(q.source.minX())), int(std::lround(q.source.minY())),
                 int(std::lround(q.source.size.width)), int(std::lround(q.source.size.height))};
    SDL_FRect dst{m.x, m.y, m.width, m.height};
    int flip =
        (m.flipHorizontal ? SDL_FLIP_HORIZONTAL : 0) | (m.flipVertical ? SDL_FLIP_VERTICAL : 0);
    if (m.angle == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_.get(), handle, &src, &dst);
        ++counts_.copies;
    } else {
        ++counts_.turned;
        if (turnHere(*texture, src, dst, m.angle, flip, q)) {
            ++counts_.turnedHere;
            return;
        }
        SDL_RenderCopyExF(renderer_.get(), handle, &src, &dst, m.angle, nullptr,
                          SDL_RendererFlip(flip));
    }
}

bool SdlPainter::turnHere(const SdlTexture& texture, const SDL_Rect& source, const SDL_FRect& dest,
                          double angle, int flip, const engine::DrawQuad& q) {
    // SDL turns a copy at the frame's own pixels; where it is drawn scaled (straight into a
    // scaled window), mirrored or stretched it does more than turn, so those stay SDL's.
    if (!software_ || !fast_ || flip != 0 || !TurnedCopy::handles(angle)) return false;
    if (dest.w != float(source.w) || dest.h != float(source.h) || source.w < 2 || source.h < 2)
        return false;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer_.get(), &sx, &sy);
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_.get(), &view);
    if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0) return false;
    const Turned* t = turned(texture, source, angle);
    if (!t) return false;
    SDL_Texture* scratch = t->scratch.get();
    SDL_SetTextureColorMod(scratch, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(scratch, q.opacity);
    // SDL places the turned picture from the copy's corner cut to whole pixels. It is copied
    // in bands of rows, each as wide as its rows' spans: SDL blends every pixel it copies,
    // the box's transparent corners too, and a transparent pixel leaves the frame as it is.
    int left = int(dest.x) + t->box.x, top = int(dest.y) + t->box.y;
    std::size_t most = std::size_t(t->box.height + kBandRows - 1) / kBandRows;
    if (parts_.size() < most) parts_.resize(most);
    int count = TurnedCopy::bands(t->spans.data(), t->box.height, kBandRows, parts_.data());
    for (int i = 0; i < count; ++i) {
        const TurnedCopy::Box& p = parts_[std::size_t(i)];
        SDL_Rect part{p.x, p.y, p.width, p.height}, to{left + p.x, top + p.y, p.width, p.height};
        SDL_RenderCopy(renderer_.get(), scratch, &part, &to);
    }
    return true;
}

const SdlPainter::Turned* SdlPainter::turned(const SdlTexture& texture, const SDL_Rect& source,
                                             double angle) {
    SDL_Texture* from = texture.handle();
    for (const Turned& t : turned_)
        if (t.current && t.from == from && SDL_RectEquals(&t.source, &source) && t.angle == angle)
            return &t;
    const std::vector<std::uint32_t>* pixels = pixelsOf(texture);
    if (!pixels || source.x < 0 || source.y < 0 || source.x + source.w > texture.width() ||
        source.y + source.h > texture.height())
        return nullptr;
    Uint32 format = 0;
    SDL_QueryTexture(from, &format, nullptr, nullptr, nullptr);
    TurnedCopy::Box box = TurnedCopy::boxOf(source.w, source.h, angle);
    // One not yet used in this frame, of the same format if there is one.
    auto unused = [&](bool sameFormat) {
        return std::find_if(turned_.begin(), turned_.end(), [&](const Turned& t) {
            return !t.current && (!sameFormat || t.format == format);
        });
    };
    auto it = unused(true);
    if (it == turned_.end()) it = unused(false);
    if (it == turned_.end() && turned_.size() < kKeptTurns) it = turned_.emplace(turned_.end());
    if (it == turned_.end()) it = turned_.begin() + std::ptrdiff_t(nextTurned_++ % kKeptTurns);
    Turned& t = *it;
    t.current = false;
    if (t.format != format || t.width < box.width || t.height < box.height) {
        int w = std::max(box.width, t.format == format ? t.width : 0);
        int h = std::max(box.height, t.format == format ? t.height : 0);
        SDL_Texture* s =
            SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!s) return nullptr;
        SDL_SetTextureBlendMode(s, SDL_BLENDMODE_BLEND);
        t.scratch.reset(s, SDL_DestroyTexture);
        t.format = format, t.width = w, t.height = h;
    }
    SDL_RenderFlush(renderer_.get());  // the scratch's last copies are drawn before it changes
    SDL_Rect area{0, 0, box.width, box.height};
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t.scratch.get(), &area, &out, &pitch) != 0) return nullptr;
    if (t.spans.size() < std::size_t(box.height)) t.spans.resize(std::size_t(box.height));
    TurnedCopy::Pixels picture{
        pixels->data() + std::ptrdiff_t(source.y) * texture.width() + source.x, source.w, source.h,
        texture.width()};
    TurnedCopy::turn(picture, angle, static_cast<std::uint32_t*>(out), pitch / 4, t.spans.data());
    SDL_UnlockTexture(t.scratch.get());
    t.box = box;
    t.current = true, t.from = from, t.source = source, t.angle = angle;
    return &t;
}

const std::vector<std::uint32_t>* SdlPainter::pixelsOf(const SdlTexture& texture) {
    SdlTexture::KeptPixels& kept = texture.keptPixels();
    if (kept.tried) return kept.pixels.empty() ? nullptr : &kept.pixels;
    kept.tried = true;
    SDL_Renderer* r = renderer_.get();
    SDL_Texture* handle = texture.handle();
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(handle, &format, nullptr, &w, &h) != 0 || SDL_BYTESPERPIXEL(format) != 4 ||
        w != texture.width() || h != texture.height())
        return nullptr;
    // A static texture cannot be locked: it is copied as it is into a target and read there.
    SDL_Texture* target = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_Rect clip;
    bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &clip);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(handle, &blend);
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetTextureColorMod(handle, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(handle, &ca);
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
    bool read = false;
    if (SDL_SetRenderTarget(r, target) == 0) {
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(handle, 255, 255, 255);
        SDL_SetTextureAlphaMod(handle, 255);
        read = SDL_RenderCopy(r, handle, nullptr, nullptr) == 0 &&
               SDL_RenderReadPixels(r, nullptr, format, pixels.data(), w * 4) == 0;
        SDL_SetRenderTarget(r, previous);
        SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);  // a target keeps no clip of its own
    }
    SDL_DestroyTexture(target);
    SDL_SetTextureBlendMode(handle, blend);
    SDL_SetTextureColorMod(handle, cr, cg, cb);
    SDL_SetTextureAlphaMod(handle, ca);
    if (read) kept.pixels = std::move(pixels);
    return read ? &kept.pixels : nullptr;
}

void SdlPainter::fillRect(const engine::Rect& rect, engine::Color3B color, std::uint8_t opacity) {
    settleClear(nullptr);
    if (opacity == 0 || clippedAway()) return;
    SDL_SetRenderDrawBlendMode(renderer_.get(),
                               opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, opacity);
    SDL_FRect r{rect.minX(), surface_.height - rect.maxY(), rect.size.width, rect.size.height};
    SDL_RenderFillRectF(renderer_.get(), &r);
    ++counts_.fills;
}

void SdlPainter::pushClip(const engine::Rect& rect) {
    // Whole pixels: an edge lands on the nearest pixel boundary, as the scene placed it.
    SDL_Rect r = DamageRegions::clipPixels(rect, surface_.height);
    const auto within = DamageRegions::intersection;
    ownClips_.push_back(ownClips_.empty() ? r : within(r, ownClips_.back()));
    clips_.push_back(clips_.empty() ? r : within(r, clips_.back()));
    applyClip();
}

void SdlPainter::popClip() {
    if (ownClips_.empty()) return;
    ownClips_.pop_back();
    clips_.pop_back();
    applyClip();
}

bool SdlPainter::clippedAway() const {
    return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
}

void SdlPainter::applyClip() {
    // An empty clip is kept to ourselves (drawQuad skips): SDL would read it as "no clip".
    if (clips_.empty() || clippedAway())
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
    else
        SDL_RenderSetClipRect(renderer_.get(), &clips_.back());
}

void SdlPainter::endFrame() {
    settleClear(nullptr);
    clips_.clear();
    ownClips_.clear();
    inRegion_ = false;
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    if (captureRequested_) capture();
    if (compositor_.drawing()) counts_.presented = compositor_.present(drawnRegions_);
    compositor_.show();
}

void SdlPainter::capture() {
    captureRequested_ = false;
    // The frame if it is being drawn, else the window.
    int w = 0, h = 0;
    if (compositor_.drawing())
        w = int(std::lround(surface_.width)), h = int(std::lround(surface_.height));
    else
        SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    captured_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (captured_ && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          captured_->pixels, captured_->pitch) != 0)
        captured_.reset();
}

}  // namespace desktop
