#pragma once

#include <cstdint>

#include "engine/services/DrawList.h"
#include "engine/services/Renderer.h"

namespace engine {

// A renderer that keeps each frame's calls (a DrawList) and has its backend draw them at
// endFrame only when they differ from the frame shown last, or when the backend cannot
// rely on the picture that frame left (after invalidate(), or whatever mustDrawWhole
// says). A frame that draws what the last one drew leaves the picture alone: a screen at
// rest costs next to nothing.
//
// Re-entrancy: finishFrame may call this renderer's own drawing calls (they are kept with
// the frame); leaveOut and drawFrame must not, nor begin or end a frame. One frame at a time.
class RecordingRenderer : public Renderer {
  public:
    void beginFrame(Size surface) final;
    void drawQuad(const DrawQuad& quad) final;
    void fillRect(const Rect& rect, Color3B color, std::uint8_t opacity) final;
    void pushClip(const Rect& rect) final;
    void popClip() final;
    void endFrame() final;

    // The next frame is drawn whole, even if it is the last one again (the window was
    // exposed, or the drawable lost its pixels).
    virtual void invalidate() { invalid_ = true; }
    // While discarding, frames are neither kept nor drawn (a script's frames between two
    // shown ones); the state they would show is the same.
    void setDiscarding(bool discarding) { discarding_ = discarding; }
    bool discarding() const { return discarding_; }
    // Whether the last frame that ended was drawn and shown, not skipped as unchanged.
    bool lastFrameShown() const { return lastShown_; }

  protected:
    // Called as a frame ends, before it is compared: calls drawn over every frame (an
    // overlay) are added here.
    virtual void finishFrame(Size /*surface*/) {}
    // Whether this frame is drawn whole even where its calls are the last frame's.
    virtual bool mustDrawWhole(Size surface, Size shownSurface) const = 0;
    // Draws `frame` at `surface`; `shown` is the frame drawn last, whose picture the
    // backend may keep and draw over only where they differ, unless `whole`. Returns
    // whether a picture was shown (false: what differs shows nowhere).
    [[nodiscard]] virtual bool drawFrame(const DrawList& frame, const DrawList& shown, Size surface,
                                         bool whole) = 0;
    // Whether `frame`, which differs from `shown` and is not to be drawn whole, may be left
    // out, `shown`'s picture standing for it a while longer: it is then neither drawn nor
    // kept, and the next frame is compared with `shown` again. Default: never.
    virtual bool leaveOut(const DrawList& /*frame*/, const DrawList& /*shown*/, Size /*surface*/) {
        return false;
    }

  private:
    DrawList frame_, shown_;
    Size surface_, shownSurface_;
    bool invalid_ = true;
    bool discarding_ = false;
    bool lastShown_ = false;
};

}  // namespace engine
