/*
 * Draws a frame of textured quads and plain fills with one shader program, gathering them in a
 * batch that goes to GL as runs sharing a texture and a blend state. beginFrame() or
 * beginFrameWithin() opens the frame, drawQuad() and fillRect() add to the batch, and endFrame()
 * sends what is left; outside a frame these drawing calls do nothing. A clip change sends the
 * batch first, because the scissor applies to a whole draw call. In a partial frame the scissor
 * also confines drawing to the changed pixels, and quads that miss them are dropped before
 * batching.
 */
#include "platform/gles/GlesPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace gles {

namespace {

// 16-bit indices reach 65536 vertices: at most this many quads in one draw call.
constexpr std::size_t kMaxQuadsPerDraw = 16384;

// uScale is 2 divided by the surface size, so surface coordinates 0 to width become -1 to 1: on a
// surface 1024 wide, x = 512 gives 512 * 2 / 1024 - 1 = 0, the centre.
const char* const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec2 uScale;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uScale - 1.0, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
)";

// High precision where the GPU has it: a texture position in a 2048-pixel atlas page
// needs more than medium precision's 10 bits.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
}
)";

// Returns 0 when the source does not compile.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

}  // namespace

GlesPainter::GlesPainter() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // GL keeps an attached shader until its program goes, so these calls only give up the names;
    // deleting the program in the destructor releases the shaders too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    positionAttribute_ = glGetAttribLocation(program_, "aPosition");
    texCoordAttribute_ = glGetAttribLocation(program_, "aTexCoord");
    colorAttribute_ = glGetAttribLocation(program_, "aColor");
    scaleUniform_ = glGetUniformLocation(program_, "uScale");
    samplerUniform_ = glGetUniformLocation(program_, "uTexture");

    // The index pattern is the same for any batch, so it is built once. Quad 1 becomes 4, 5, 6 and
    // 4, 6, 7; the last quad ends at vertex 65535, the highest a GLushort can name.
    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        auto v = GLushort(q * 4);
        const GLushort quad[6] = {v, GLushort(v + 1), GLushort(v + 2),
                                  v, GLushort(v + 2), GLushort(v + 3)};
        std::copy(quad, quad + 6, indices.begin() + std::ptrdiff_t(q * 6));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);

    // The shader multiplies the texture by the vertex colour, so a white pixel yields the fill's
    // colour unchanged and fills need no program of their own.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = GlesTexture::fromRgba("white", 1, 1, white);
}

GlesPainter::~GlesPainter() {
    white_ = nullptr;
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteProgram(program_);
}

// Takes effect when the next frame begins, since the viewport is worked out there. A changed size
// also makes the next beginFrameWithin() draw the whole frame.
void GlesPainter::setDrawableSize(int width, int height) {
    drawableWidth_ = std::max(0, width);
    drawableHeight_ = std::max(0, height);
}

void GlesPainter::beginFrame(engine::Size surface) {
    within_.reset();
    batch_.setMergeBlending(false);
    // Remembers the size of the drawable this full frame is painted on, for beginFrameWithin() to
    // compare. Zero means there is no earlier picture to build on.
    keptWidth_ = drawableKeeps_ ? drawableWidth_ : 0;
    keptHeight_ = drawableKeeps_ ? drawableHeight_ : 0;
    begin(surface, true);
}

// Redraws just the part of the kept picture that `changed` touches. It falls back to a full frame
// if the drawable does not keep its pixels, has changed size, or has had no full frame yet.
// `covered` leaves out the clear, so the caller's drawing must then cover that whole part itself.
void GlesPainter::beginFrameWithin(engine::Size surface, const engine::Rect& changed,
                                   bool covered) {
    if (!drawableKeeps_ || keptWidth_ != drawableWidth_ || keptHeight_ != drawableHeight_ ||
        keptWidth_ == 0)
        return beginFrame(surface);
    // The drawable pixels the rectangle touches, and a pixel or two more for rounding.
    constexpr int kPad = 2;
    const Viewport v = Viewport::fit(surface, drawableWidth_, drawableHeight_);
    // Rounds outwards, so partly touched pixels are included. At scale 2 with the viewport at 0, a
    // change from x = 10 to 20 covers pixels 20 to 40 and becomes 18 to 42 with the padding.
    int left = int(std::floor(float(v.x) + changed.minX() * v.scale)) - kPad;
    int bottom = int(std::floor(float(v.y) + changed.minY() * v.scale)) - kPad;
    int right = int(std::ceil(float(v.x) + changed.maxX() * v.scale)) + kPad;
    int top = int(std::ceil(float(v.y) + changed.maxY() * v.scale)) + kPad;
    // Keeps the region inside the viewport, so bars beside the picture stay as the last full frame
    // left them. A change wholly outside gives a size of 0 below, not a negative one.
    left = std::max(left, v.x), bottom = std::max(bottom, v.y);
    right = std::min(right, v.x + v.width), top = std::min(top, v.y + v.height);
    Viewport w;
    w.x = left, w.y = bottom, w.width = std::max(0, right - left);
    w.height = std::max(0, top - bottom);
    within_ = w;
    // The same pixels in surface coordinates and a pixel more (the viewport's rounding), for
    // leaving out quads that cannot reach them.
    withinSurface_ = {float(w.x - v.x) / v.scale - 1, float(w.y - v.y) / v.scale - 1,
                      float(w.width) / v.scale + 2, float(w.height) / v.scale + 2};
    // A few pixels: one draw call a texture is worth more than leaving blending out.
    batch_.setMergeBlending(true);
    begin(surface, !covered);
}

// Resets what belongs to one frame and sets the GL state the batch relies on, since other code may
// have changed it between frames. within_ must be settled before this call, because applyClip()
// reads it.
void GlesPainter::begin(engine::Size surface, bool clear) {
    surface_ = surface;
    counts_ = {};
    clips_.clear();
    batch_.clear();
    inFrame_ = true;
    viewport_ = Viewport::fit(surface, drawableWidth_, drawableHeight_);
    applyClip();  // the clear too keeps to what is drawn again
    // glClear ignores the viewport but obeys the scissor: a full frame blackens the bars too, a
    // partial one only its own region.
    if (clear) {
        glViewport(0, 0, drawableWidth_, drawableHeight_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Straight alpha, as the pictures are decoded: colour blended by alpha, the
    // destination's alpha kept covered.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(scaleUniform_, 2.0f / surface.width, 2.0f / surface.height);
    glUniform1i(samplerUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
}

// Adds a quad to the batch; nothing reaches GL until flush(). Null textures and those of another
// class fail the cast and are counted as skipped, like invisible or empty quads.
void GlesPainter::drawQuad(const engine::DrawQuad& q) {
    if (!inFrame_) return;
    const auto* texture = dynamic_cast<const GlesTexture*>(q.texture);
    if (!texture || q.opacity == 0 || clippedAway() || q.size.width == 0 || q.size.height == 0) {
        ++counts_.skipped;
        return;
    }
    bool blended = !q.isOpaque();
    // A picture in an atlas page is drawn from its place there, so that the pictures of a
    // page share their draw calls.
    const GlesTexture& drawn = texture->glTexture();
    engine::DrawQuad placed = q;
    // Moves the source from picture to page coordinates: for a picture whose left() is 101, source
    // x = 10 becomes 110 + 1 = 111. The corners are then computed against the page's size, not the
    // picture's.
    placed.source.origin.x += float(texture->left());
    placed.source.origin.y += float(texture->top());
    auto corners = QuadBatch::corners(placed, float(drawn.width()), float(drawn.height()));
    // A turned quad's extremes can be at any of its corners, so the bounding box takes in all of
    // them.
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vertex& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    if (outsideWithin(minX, minY, maxX, maxY)) {
        ++counts_.skipped;
        return;
    }
    batch_.add(corners, &drawn, blended);
    ++counts_.quads;
    if (blended) ++counts_.blendedQuads;
}

// Fills travel through the same batch as quads, on the white texture, which keeps them in drawing
// order with the pictures. Unlike drawQuad(), a fill left out here is not added to the skipped
// count.
void GlesPainter::fillRect(const engine::Rect& rect, engine::Color3B color, std::uint8_t opacity) {
    if (!inFrame_ || opacity == 0 || clippedAway() || !white_) return;
    if (outsideWithin(rect.minX(), rect.minY(), rect.maxX(), rect.maxY())) return;
    batch_.addFill(rect, color, opacity, white_.get());
    ++counts_.quads;
    if (opacity != 255) ++counts_.blendedQuads;
}

bool GlesPainter::outsideWithin(float minX, float minY, float maxX, float maxY) const {
    // Only what lies wholly outside (a NaN corner never does).
    return within_ && (maxX < withinSurface_.minX() || minX > withinSurface_.maxX() ||
                       maxY < withinSurface_.minY() || minY > withinSurface_.maxY());
}

// The quads gathered so far belong under the old scissor, so they are sent before it changes. The
// new clip is taken from the enclosing one, or from the viewport at the outermost level.
void GlesPainter::pushClip(const engine::Rect& rect) {
    if (!inFrame_) return;
    flush();
    Viewport c = (clips_.empty() ? viewport_ : clips_.back()).clip(rect);
    clips_.push_back(c);
    applyClip();
}

// Sends what was drawn under the inner clip before the outer one returns. A pop without a matching
// push does nothing.
void GlesPainter::popClip() {
    if (!inFrame_ || clips_.empty()) return;
    flush();
    clips_.pop_back();
    applyClip();
}

// Sets the scissor from the innermost clip and the partial frame's region, or turns it off when
// there is neither. It has to run after each change to clips_, as GL keeps the old rectangle
// otherwise.
void GlesPainter::applyClip() {
    if (clips_.empty() && !within_) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    Viewport c = clips_.empty() ? *within_ : clips_.back();
    // Both limits hold at once: a clip over x = 0 to 100 and a region over 80 to 200 leave 80 to
    // 100. Where they do not meet, the size becomes 0 and nothing is drawn, as GL rejects a
    // negative one.
    if (within_ && !clips_.empty()) {
        const Viewport& w = *within_;
        int left = std::max(c.x, w.x), bottom = std::max(c.y, w.y);
        int right = std::min(c.x + c.width, w.x + w.width);
        int top = std::min(c.y + c.height, w.y + w.height);
        c.x = left, c.y = bottom, c.width = std::max(0, right - left);
        c.height = std::max(0, top - bottom);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(c.x, c.y, c.width, c.height);
}

// Sends the last quads while their clip still stands, then turns the scissor off so it cannot cut
// what is drawn to the drawable afterwards.
void GlesPainter::endFrame() {
    if (!inFrame_) return;
    flush();
    clips_.clear();
    glDisable(GL_SCISSOR_TEST);
    inFrame_ = false;
}

// Points the attributes at the vertex starting `first` bytes into the buffer. The pointers are
// offsets into whatever is bound to GL_ARRAY_BUFFER, so flush() binds the vertex buffer
// beforehand. Colour bytes are normalised: 255 reaches the shader as 1.0.
void GlesPainter::attributesFrom(std::size_t first) {
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(GLuint(positionAttribute_));
    glEnableVertexAttribArray(GLuint(texCoordAttribute_));
    glEnableVertexAttribArray(GLuint(colorAttribute_));
    glVertexAttribPointer(GLuint(positionAttribute_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(first + offsetof(Vertex, x)));
    glVertexAttribPointer(GLuint(texCoordAttribute_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(first + offsetof(Vertex, u)));
    glVertexAttribPointer(GLuint(colorAttribute_), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(first + offsetof(Vertex, r)));
}

// Uploads the batch and draws its runs in order, which keeps later quads on top of earlier ones.
// An empty batch costs no GL call, so clip changes with nothing between them are cheap.
void GlesPainter::flush() {
    if (batch_.empty()) return;
    const auto& vertices = batch_.vertices();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);

    // Mirrors GL's blend switch so it is touched only when a run differs from the one before; the
    // glDisable makes the two agree at the start.
    bool blending = false;
    glDisable(GL_BLEND);
    for (const QuadBatch::Run& run : batch_.runs()) {
        if (run.blended != blending) {
            blending = run.blended;
            if (blending)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        glBindTexture(GL_TEXTURE_2D, static_cast<const GlesTexture*>(run.texture)->handle());
        // A run longer than the index buffer is split: 20000 quads become draws of 16384 and 3616,
        // the second starting its attributes 65536 vertices further on.
        for (std::size_t done = 0; done < run.quads; done += kMaxQuadsPerDraw) {
            std::size_t quads = std::min(kMaxQuadsPerDraw, run.quads - done);
            // The index buffer counts from vertex 0, so each draw starts its own attributes.
            attributesFrom((run.firstQuad + done) * 4 * sizeof(Vertex));
            glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT, nullptr);
            ++counts_.drawCalls;
        }
    }
    glDisable(GL_BLEND);
    batch_.clear();
}

// Reads back the viewport, without the bars, as tightly packed RGBA with the top row first. An
// empty viewport gives an empty vector. Quads still in the batch are not in the result, so the
// frame should be ended first.
std::vector<std::uint8_t> GlesPainter::readPixels() const {
    const Viewport& v = viewport_;
    std::vector<std::uint8_t> rows(std::size_t(v.width) * std::size_t(v.height) * 4);
    if (rows.empty()) return rows;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(v.x, v.y, v.width, v.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads the bottom row first.
    std::size_t stride = std::size_t(v.width) * 4;
    // Swaps rows from both ends inwards, in place: of 5 rows, 0 and 4 then 1 and 3 change places,
    // and the middle one stays.
    for (int top = 0, bottom = v.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rows.begin() + std::ptrdiff_t(std::size_t(top) * stride),
                         rows.begin() + std::ptrdiff_t(std::size_t(top + 1) * stride),
                         rows.begin() + std::ptrdiff_t(std::size_t(bottom) * stride));
    return rows;
}

}  // namespace gles
