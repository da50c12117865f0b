#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One finger. View coordinates have their origin at the top left of the surface, as a
// touch screen reports them; `location` is the same point in GL coordinates.
struct Touch {
    int id = 0;
    Vec2 viewLocation;
    Vec2 location;
    Vec2 startLocation;
    Vec2 previousLocation;
};

}  // namespace engine
