#pragma once

#include "app/design/DesignSpace.h"
#include "engine/core/Sprite.h"

namespace primer {

// The picture that fills the screen behind the screens and the scene layers.
struct Backdrop {
    static constexpr const char* kImage = "dong_37-1.png";

    // Centred on design (512, 384) with the design scale; the caller adds it first.
    static engine::RefPtr<engine::Sprite> create(engine::Engine& engine, const DesignSpace& ds) {
        auto backdrop = engine::Sprite::create(engine, kImage);
        backdrop->setPosition(ds.point(512, 384));
        ds.applyScale(*backdrop);
        return backdrop;
    }
};

}  // namespace primer
