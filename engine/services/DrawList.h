#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/services/Renderer.h"

namespace engine {

// One frame's drawing calls, kept so that the next frame can be compared with it and,
// when they differ, played into a renderer. A frame that draws exactly what the last
// shown one drew shows the same picture, however its nodes got there, so a renderer
// need not draw it again. The list holds a count on every texture it names: a texture
// freed and another made at its address could otherwise pass for the old one.
//
// Its storage is kept from frame to frame: a frame of no more calls than an earlier one
// allocates nothing.
class DrawList {
  public:
    enum class Kind : std::uint8_t { Quad, Fill, PushClip, PopClip };

    void clear();
    void quad(const DrawQuad& quad);
    void fill(const Rect& rect, Color3B color, std::uint8_t opacity);
    void pushClip(const Rect& rect);
    void popClip();

    bool empty() const { return used_ == 0; }
    std::size_t size() const { return used_; }
    // The calls in order into `renderer`, between its beginFrame and endFrame.
    void playInto(Renderer& renderer) const;
    bool operator==(const DrawList& other) const;

    // The call at `index` (below size()): its kind and what it draws; for a fill and a
    // clip, `source` is the rectangle (and a fill's colour and opacity are the quad's).
    Kind kindAt(std::size_t index) const { return entry(index).kind; }
    const DrawQuad& callAt(std::size_t index) const { return entry(index).quad; }
    // Whether the call at `index` is the same in both lists (both have one there).
    bool sameAt(std::size_t index, const DrawList& other) const {
        return entry(index) == other.entry(index);
    }

  private:
    struct Entry {
        Kind kind;
        DrawQuad quad;  // Quad; for Fill and PushClip, `quad.source` is the rectangle
        RefPtr<const Texture> held;
        bool operator==(const Entry& o) const;
    };
    const Entry& entry(std::size_t index) const {
        assert(index < used_ && "a draw list read past its last call");
        return entries_[index];
    }

    std::vector<Entry> entries_;
    std::size_t used_ = 0;  // entries_ beyond this are storage kept for later frames
};

}  // namespace engine
