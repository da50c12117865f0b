#pragma once

#include "engine/core/Node.h"

namespace primer {

// How the screens and the scene layers test a tap against one of their nodes: it hits
// when it lands in the node's bounding box (in the parent's space, as the node is placed,
// scaled and rotated now; edges included). A missing node is never hit. The chapter map's
// touch targets are the exception: they test their sprite's whole texture (LsTouch).
inline bool hitTest(const engine::Node* node, engine::Vec2 pointInParent) {
    return node && node->boundingBox().containsPoint(pointInParent);
}

}  // namespace primer
