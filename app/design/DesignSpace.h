#pragma once

#include "app/design/AppSettings.h"
#include "engine/core/Node.h"

namespace primer {

// Layout is authored in a 1024 x 768 space (origin bottom left) and mapped onto the
// surface by two scale factors, x and y separately, so pictures stretch to fill screens
// that are not 4:3. The factors live in the settings store (AppSettings).
struct DesignSpace {
    static constexpr float kWidth = 1024.0f;
    static constexpr float kHeight = 768.0f;
    // WIDTH of an 800-pixel-wide surface; top-corner buttons get a fixed 0.75 there.
    static constexpr float kNarrowWidth = 0.78125f;

    float sx = 1, sy = 1;

    static DesignSpace fromSettings(engine::Settings& store) {
        const AppSettings settings(store);
        return {settings.widthFactor(), settings.heightFactor()};
    }

    engine::Vec2 point(float x, float y) const { return {x * sx, y * sy}; }
    engine::Vec2 point(engine::Vec2 p) const { return point(p.x, p.y); }
    // Compared exactly, not within a tolerance: kept as it is, a surface of 801 or 799
    // pixels keeps the design scale.
    bool isNarrow() const { return sx == kNarrowWidth; }

    // Design scale: WIDTH across, HEIGHT up.
    void applyScale(engine::Node& node) const { node.setScale(sx, sy); }
    // The 800-pixel rule for top-corner image buttons.
    void applyCornerButtonScale(engine::Node& node) const {
        if (isNarrow())
            node.setScale(0.75f);
        else
            applyScale(node);
    }
    // Top-left corner of the node's content lands on the design point; design scale.
    void placeCorner(engine::Node& node, engine::Vec2 designPoint) const {
        node.setAnchorPoint({0, 1});
        node.setPosition(point(designPoint));
        applyScale(node);
    }
    // Corner placement with the 800-pixel rule: the image buttons in the screens' corners.
    void placeCornerButton(engine::Node& node, engine::Vec2 designPoint) const {
        node.setAnchorPoint({0, 1});
        node.setPosition(point(designPoint));
        applyCornerButtonScale(node);
    }
    // Centre anchor, positioned from the content size so that the top-left corner still
    // lands on the design point, but the node turns about its centre.
    void placeCentre(engine::Node& node, engine::Vec2 designPoint) const {
        node.setAnchorPoint({0.5f, 0.5f});
        node.setPosition(centrePosition(node.contentSize(), designPoint));
        applyScale(node);
    }
    // Where placeCentre puts content of `size`: recover moves recompute a home spot with it.
    engine::Vec2 centrePosition(engine::Size size, engine::Vec2 designPoint) const {
        return point(designPoint.x + size.width / 2, designPoint.y - size.height / 2);
    }
    // Anchor at the middle of the top edge (things that hang and sway from their tops); the
    // unrotated top-left corner still lands on the design point.
    void placeTopCentre(engine::Node& node, engine::Vec2 designPoint) const {
        engine::Size s = node.contentSize();
        node.setAnchorPoint({0.5f, 1});
        node.setPosition(point(designPoint.x + s.width / 2, designPoint.y));
        applyScale(node);
    }
    // Anchor at the middle of the bottom edge (things that rock on their base); the
    // unrotated top-left corner still lands on the design point.
    void placeBottomCentre(engine::Node& node, engine::Vec2 designPoint) const {
        engine::Size s = node.contentSize();
        node.setAnchorPoint({0.5f, 0});
        node.setPosition(point(designPoint.x + s.width / 2, designPoint.y - s.height));
        applyScale(node);
    }
};

}  // namespace primer
