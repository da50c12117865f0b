#pragma once

// The shared base of the illustrated scene layers (SampleLayer1, SampleLayer2, ...: as many
// as PrimerNumbers::kSceneLayers).
//
// What the scenes share lives here, once:
//  - SceneLayer (this file): an engine::Layer that reads the scale factors once at init,
//    adds the shared backdrop (app/design/Backdrop.h), places sprites (corner, centre, top-centre,
//    bottom-centre, through app/design/DesignSpace.h), offers the corner add `addSpriteObject`,
//    draws r % n from the engine's random source, builds the swing and the frame animations, runs
//    an action followed by a callback (the step of every callback loop), and runs the tap loop over
//    a table of targets.
//  - TapSound (scenes/TapSound.h): the tap-sound rule around `effectId`.
//  - createSceneLayer (scenes/SceneRegistry.h): scene layer n, 1 to 10.
// Each scene keeps its own named operations (`cloudAction`, `houAction`, ...) as members of
// its class, so one scene reads in one file.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/design/DesignSpace.h"
#include "engine/actions/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

namespace primer {

class SceneLayer : public engine::Layer {
  public:
    enum class Placement { Corner, Centre, TopCentre, BottomCentre };

    // One row of a tap table: the child with `tag` reacts, given that child, when a tap
    // lands in its bounding box.
    struct TapTarget {
        int tag;
        std::function<void(engine::Node&)> reaction;
    };

    explicit SceneLayer(engine::Engine& engine) : engine::Layer(engine) {}

    // The base layer's initialisation, the scale factors, then the shared backdrop
    // (app/design/Backdrop.h: centred on design (512, 384), design scale) as the first child. A
    // scene's init calls it first and fails when it fails.
    [[nodiscard]] bool init() override;

    // All-at-once touch mode: one touch of the set (the first), in layer space, goes
    // through the tap table. Nothing is claimed, so other layers see the same touches.
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;

    // The tap loop: the first target, in table order, whose child `point` hits
    // (app/design/HitTest.h: its bounding box in layer space as currently placed, scaled and
    // rotated, edges included) reacts, and no later one is tried. Returns whether a target was hit.
    bool tapAt(engine::Vec2 point);

    // The scale factors as read at initialisation.
    const DesignSpace& design() const { return design_; }

  protected:
    // The corner add: a sprite from `file`, corner placement at the design point, added at
    // z-order 0 without a tag.
    void addSpriteObject(const std::string& file, engine::Vec2 designPoint);
    // A sprite from `file` with the placement at the design point, not yet added (for set-up
    // that must come first: a start rotation, a flip, an action started before adding).
    engine::RefPtr<engine::Sprite> makeSprite(const std::string& file, Placement placement,
                                              engine::Vec2 designPoint) const;
    // makeSprite, then added with `tag` and `z`; the layer owns the returned sprite.
    engine::Sprite* addSprite(const std::string& file, Placement placement,
                              engine::Vec2 designPoint, int tag = kInvalidTag, int z = 0);
    void place(engine::Node& node, Placement placement, engine::Vec2 designPoint) const;
    // The centre placement's position for the node's content at the design point: the home
    // spot that recover operations move a sprite back to.
    engine::Vec2 centreSpot(const engine::Node& node, engine::Vec2 designPoint) const {
        return design_.centrePosition(node.contentSize(), designPoint);
    }
    // Design point to screen units.
    engine::Vec2 point(float x, float y) const { return design_.point(x, y); }

    // r % n: the random source's next value modulo n, as a float. Draw in the order the
    // scene states (x before y), so a seeded run repeats. n = 0 gives 0.
    float randomBelow(std::uint32_t n);

    // The swing: rotate-to +degrees, then rotate-to -degrees, each leg over legSeconds with
    // the easing, the pair repeated forever (positive is clockwise). The defaults are the
    // common swing; scenes 7 to 9 rock with smaller angles, shorter legs or bounce.
    enum class SwingEase { Linear, BounceInOut };
    static engine::RefPtr<engine::Action> swing(float degrees = 5, float legSeconds = 1,
                                                SwingEase ease = SwingEase::Linear);
    // A frame animation of `files` in order, `delay` seconds a frame, that gives the sprite
    // back its former image when it ends. Run it once, or wrap it in RepeatForever.
    engine::RefPtr<engine::Animate> frameAnimation(std::vector<std::string> files,
                                                   float delay) const;
    // Runs `action` on `node` (nothing for a missing node), then calls `then`: one leg of a
    // callback loop, or an action followed by its recover operation.
    static void runThen(engine::Node* node, engine::RefPtr<engine::FiniteTimeAction> action,
                        std::function<void()> then);

    // Sets the tap table and switches all-at-once touch reception on.
    void enableTaps(std::vector<TapTarget> targets);

  private:
    DesignSpace design_;
    std::vector<TapTarget> targets_;
};

}  // namespace primer
