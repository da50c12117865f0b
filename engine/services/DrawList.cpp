/*
 * Records a frame's renderer calls in reusable entries, compares two such records and replays one.
 * Every call is stored through quad(), which takes the next slot; fills and clips then change that
 * slot's kind. used_ ends the current frame, so playback and comparison never reach the spare
 * entries beyond it.
 */
#include "engine/services/DrawList.h"

namespace engine {

namespace {

// Exact comparison: the smallest change in a coordinate makes two calls differ.
bool same(const Rect& a, const Rect& b) {
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

bool same(const AffineTransform& a, const AffineTransform& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

}  // namespace

void DrawList::clear() {
    // The entries stay, textures let go, so that the next frame reuses their storage.
    for (std::size_t i = 0; i < used_; ++i) entries_[i].held = nullptr;
    used_ = 0;
}

void DrawList::quad(const DrawQuad& q) {
    // Grows only when no spare slot is left: after a ten-call frame and clear(), the next ten
    // calls reuse slots 0 to 9.
    if (used_ == entries_.size()) entries_.emplace_back();
    Entry& e = entries_[used_++];
    e.kind = Kind::Quad;
    e.quad = q;
    e.held = RefPtr<const Texture>(q.texture);
}

void DrawList::fill(const Rect& rect, Color3B color, std::uint8_t opacity) {
    DrawQuad q;
    q.source = rect;
    q.color = color;
    q.opacity = opacity;
    quad(q);
    // quad() has set Kind::Quad and advanced used_, so the kind is corrected afterwards, in the
    // slot just before used_.
    entries_[used_ - 1].kind = Kind::Fill;
}

void DrawList::pushClip(const Rect& rect) {
    DrawQuad q;
    q.source = rect;
    quad(q);
    entries_[used_ - 1].kind = Kind::PushClip;
}

void DrawList::popClip() {
    // The blank quad overwrites whatever an earlier frame left in the slot, so two popClip entries
    // compare equal.
    quad(DrawQuad{});
    entries_[used_ - 1].kind = Kind::PopClip;
}

void DrawList::playInto(Renderer& renderer) const {
    for (std::size_t i = 0; i < used_; ++i) {
        const Entry& e = entries_[i];
        switch (e.kind) {
            case Kind::Quad:
                renderer.drawQuad(e.quad);
                break;
            case Kind::Fill:
                renderer.fillRect(e.quad.source, e.quad.color, e.quad.opacity);
                break;
            case Kind::PushClip:
                renderer.pushClip(e.quad.source);
                break;
            case Kind::PopClip:
                renderer.popClip();
                break;
        }
    }
}

// `held` is left out because it refers to the same texture as quad.texture.
bool DrawList::Entry::operator==(const Entry& o) const {
    const DrawQuad &a = quad, &b = o.quad;
    return kind == o.kind && a.texture == b.texture && same(a.source, b.source) &&
           a.size.width == b.size.width && a.size.height == b.size.height &&
           same(a.transform, b.transform) && a.opacity == b.opacity && a.color == b.color &&
           a.flipX == b.flipX && a.flipY == b.flipY;
}

bool DrawList::operator==(const DrawList& other) const {
    // Compares calls, not storage, and keeps the index below within both lists.
    if (used_ != other.used_) return false;
    for (std::size_t i = 0; i < used_; ++i)
        if (!(entries_[i] == other.entries_[i])) return false;
    return true;
}

}  // namespace engine
