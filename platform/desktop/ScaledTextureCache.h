#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/services/Texture.h"

namespace desktop {

// Pictures already scaled to the size they are drawn at in a scaled window, for SDL's
// software renderer, which otherwise stretches every scaled copy anew in every frame. A
// picture is scaled by SDL itself (a copy into a texture of the drawn size, as the window's
// copy would stretch it), so the cached copy, drawn unscaled at the same place, gives the
// same pixels as the stretched one.
//
// A picture is scaled only once its key (texture, source rectangle, drawn size) has been
// asked for in two frames running, so a size that changes in every frame (a zoom) costs no
// scaling. The pictures are bounded in bytes; the least recently used goes first, and never
// one used in the frame in progress. The cache holds a count on each texture it keeps a
// picture of, and lets the picture go at the next frame once nobody else holds the texture.
// The caller empties it when the window's scale changes.
class ScaledTextureCache {
  public:
    static constexpr std::size_t kDefaultBudget = std::size_t(64) << 20;  // bytes of pixels

    explicit ScaledTextureCache(std::size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}
    ScaledTextureCache(const ScaledTextureCache&) = delete;
    ScaledTextureCache& operator=(const ScaledTextureCache&) = delete;

    // A new frame: pictures of textures that only the cache still holds go.
    void beginFrame();
    void clear();

    struct Found {
        SDL_Texture* texture = nullptr;  // null: draw the texture the usual way
        bool built = false;  // scaled just now: the renderer's target and clip were changed
    };
    // `source` of `texture` (whose SDL handle is `handle`) scaled to width x height. Building
    // it sets the renderer's target to the new picture and back to the window, which resets
    // the clip; the caller sets its clip again. The texture's blend and colour modes are kept.
    // `now`: scaled at the first asking (a copy that only its scaled picture draws right).
    [[nodiscard]] Found find(SDL_Renderer* renderer, const engine::Texture& texture,
                             SDL_Texture* handle, const SDL_Rect& source, int width, int height,
                             bool now = false);

    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    std::size_t budget() const { return budget_; }

  private:
    struct Key {
        const SDL_Texture* handle;
        int x, y, w, h;  // source rectangle
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    struct Entry {
        Key key;
        std::unique_ptr<SDL_Texture, TextureDeleter> scaled;
        engine::RefPtr<const engine::Texture> held;
        std::size_t bytes;
        std::uint64_t lastFrame;
    };
    using List = std::list<Entry>;  // most recently used first

    bool makeRoom(std::size_t bytes);
    void erase(List::iterator it);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    List entries_;
    std::unordered_map<Key, List::iterator, KeyHash> index_;
    std::unordered_map<Key, std::uint64_t, KeyHash> asked_;  // misses: the frame last asked
};

}  // namespace desktop
