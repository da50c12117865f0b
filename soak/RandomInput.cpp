#include "soak/RandomInput.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace soak {

namespace {

using Kind = driver::Command::Kind;

void visibleNodes(engine::Node& node, std::vector<engine::Node*>& out) {
    if (!node.isVisible()) return;
    out.push_back(&node);
    for (const auto& child : node.children()) visibleNodes(*child, out);
}

}  // namespace

engine::Vec2 RandomInput::anywhere() {
    // A little past the edges too: fingers slide off a screen.
    return {float(int(below(std::uint32_t(surface_.width) + 40)) - 20),
            float(int(below(std::uint32_t(surface_.height) + 40)) - 20)};
}

engine::Vec2 RandomInput::onSomething(const engine::Director& director) {
    std::vector<engine::Node*> nodes;
    if (engine::Scene* scene = director.runningScene()) visibleNodes(*scene, nodes);
    if (nodes.size() < 2) return anywhere();
    engine::Node* node = nodes[1 + below(std::uint32_t(nodes.size() - 1))];
    engine::Rect box = node->boundingBox();
    engine::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    engine::Vec2 world = node->parent() ? node->parent()->convertToWorldSpace(centre) : centre;
    return director.glToView(world);
}

driver::Command RandomInput::touch(Kind kind, engine::Vec2 at, int id) {
    driver::Command c;
    c.kind = kind;
    c.point = at;
    c.touchId = id;
    return c;
}

driver::Command RandomInput::wait(int frames) {
    driver::Command c;
    c.kind = Kind::Wait;
    c.seconds = frames / 60.0;
    return c;
}

driver::Command RandomInput::wheel(engine::Vec2 at) {
    // What a wheel, a touchpad and a page that hands on whatever the browser gave can send;
    // the director bounds all of it.
    static constexpr float kOdd[] = {0.0f,
                                     0.25f,
                                     -0.5f,
                                     7.0f,
                                     -40.0f,
                                     1e6f,
                                     -1e30f,
                                     std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
    auto turn = [&]() -> float {
        std::uint32_t r = below(10);
        if (r < 6) return float(int(below(7)) - 3);            // whole notches, -3 to 3
        if (r < 9) return float(int(below(41)) - 20) / 16.0f;  // touchpad fractions
        return kOdd[below(std::size(kOdd))];
    };
    driver::Command c;
    c.kind = Kind::Wheel;
    c.point = at;
    if (below(20) == 0) {
        // Far off the surface, or not a place at all.
        float x = kOdd[below(std::size(kOdd))], y = kOdd[below(std::size(kOdd))];
        c.point = {below(2) ? x : at.x, below(2) ? y : at.y};
    }
    // Mostly up and down, as a mouse turns; sideways or both as a touchpad does.
    std::uint32_t axes = below(4);
    c.notches = {axes == 0 || axes == 3 ? turn() : 0.0f, axes != 0 ? turn() : 0.0f};
    return c;
}

RandomInput::Step RandomInput::next(const engine::Director& director) {
    Step step;
    auto& out = step.commands;
    std::uint32_t roll = below(100);
    auto point = [&] { return below(2) ? onSomething(director) : anywhere(); };
    if (roll < 30) {
        out.push_back(touch(Kind::Tap, point(), 0));
    } else if (roll < 40) {
        // Two or three fingers, down in turn, moving, lifted or cancelled in any order.
        int fingers = 2 + int(below(2));
        std::vector<engine::Vec2> at;
        for (int id = 0; id < fingers; ++id) {
            at.push_back(point());
            out.push_back(touch(Kind::Down, at.back(), id));
            if (below(2)) out.push_back(wait(1 + int(below(3))));
        }
        for (int m = int(below(6)); m > 0; --m) {
            int id = int(below(std::uint32_t(fingers)));
            at[std::size_t(id)] = at[std::size_t(id)] + engine::Vec2{float(int(below(81)) - 40),
                                                                     float(int(below(81)) - 40)};
            out.push_back(touch(Kind::Move, at[std::size_t(id)], id));
            out.push_back(wait(1));
        }
        std::vector<int> order;
        for (int i = 0; i < fingers; ++i) order.push_back(i);
        for (std::size_t i = order.size() - 1; i > 0; --i)  // the same order on every library
            std::swap(order[i], order[below(std::uint32_t(i + 1))]);
        for (int id : order)
            out.push_back(touch(below(5) ? Kind::Up : Kind::Cancel, at[std::size_t(id)], id));
    } else if (roll < 50) {
        driver::Command c;
        c.kind = Kind::Drag;
        c.point = point();
        c.end = below(2) ? anywhere() : c.point + engine::Vec2{float(int(below(601)) - 300), 0};
        c.seconds = below(30) / 60.0;
        out.push_back(c);
    } else if (roll < 56) {
        // A phase on its own: a touch whose start was not seen, or one left down.
        Kind kinds[] = {Kind::Down, Kind::Move, Kind::Up, Kind::Cancel};
        out.push_back(touch(kinds[below(4)], point(), int(below(6))));
    } else if (roll < 61) {
        driver::Command c;
        c.kind = Kind::KeyBack;
        out.push_back(c);
    } else if (roll < 66) {
        // Mostly in pairs, but a host may repeat either one.
        driver::Command c;
        c.kind =
            (background_ ? below(8) != 0 : below(8) == 0) ? Kind::Foreground : Kind::Background;
        background_ = c.kind == Kind::Background;
        out.push_back(c);
    } else if (roll < 69) {
        step.jump.screen = int(below(std::uint32_t(screens_)));
    } else if (roll < 74) {
        // A few turns in a row where the pointer rests, as a hand spins a wheel.
        engine::Vec2 at = point();
        for (int n = 1 + int(below(4)); n > 0; --n) {
            out.push_back(wheel(at));
            if (below(2)) out.push_back(wait(1));
        }
    } else {
        // Mostly a few frames, sometimes long enough for fades and loops to play out.
        out.push_back(wait(below(10) ? 1 + int(below(20)) : 60 + int(below(240))));
    }
    return step;
}

}  // namespace soak
