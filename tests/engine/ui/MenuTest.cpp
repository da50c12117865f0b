/*
 * Checks which touches a menu claims, which item it highlights and activates, and how a toggle
 * item steps through its faces. Each test builds its own world, in which a recorder layer behind
 * the menu receives whatever the menu lets through. Touches enter through the director, the items'
 * callbacks append to lists, and a test reads those lists, the recorder and the names of the drawn
 * images. A touch that the menu claims must therefore show up in the menu's results and be absent
 * from the recorder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TestImages.h"
#include "tests/support/TouchRecorder.h"

using namespace engine;

namespace {

// A running scene: the layer behind, then a holder node with the menu in it. One image
// button, 100 x 50, centred on (200, 300), so it covers x 150..250 and y 275..325.
struct World {
    World() {
        images.add("n.png", 100, 50).add("s.png", 100, 50);
        images.add("a1.png", 80, 40).add("a2.png", 80, 40);
        images.add("b1.png", 60, 30).add("b2.png", 60, 30);
        d().setFrameSize({1024, 768});
        scene = Scene::create(e(), "T");
        behind = testsupport::TouchRecorder::addTo(*scene, e());
        // The holder puts an extra node between scene and menu, so a test can hide an ancestor
        // without hiding the menu itself.
        holder = Node::create();
        scene->addChild(holder, 1);
        menu = Menu::create(e());
        holder->addChild(menu);
        item = addButton("n.png", "s.png", "button", {200, 300});
        d().runWithScene(scene);
        p.frame();
    }
    Engine& e() { return p.engine(); }
    Director& d() { return p.engine().director(); }

    RefPtr<MenuItemImage> button(const char* normal, const char* selected, std::string name) {
        // The callback keeps a pointer to this world, so a world must stay where it was built. The
        // name is captured by copy because the parameter is gone by the time a press happens.
        return MenuItemImage::create(e(), normal, selected,
                                     [this, name](MenuItem*) { activated.push_back(name); });
    }
    RefPtr<MenuItemImage> addButton(const char* normal, const char* selected, std::string name,
                                    Vec2 at) {
        auto b = button(normal, selected, std::move(name));
        b->setPosition(at);
        menu->addChild(b);
        return b;
    }
    // Touch input in GL coordinates, handed to the director in view coordinates.
    void down(Vec2 gl, int id = 0) { d().touchesBegan({{id, d().glToView(gl)}}); }
    void move(Vec2 gl, int id = 0) { d().touchesMoved({{id, d().glToView(gl)}}); }
    void up(Vec2 gl, int id = 0) { d().touchesEnded({{id, d().glToView(gl)}}); }
    void tap(Vec2 gl) { down(gl), up(gl); }

    // Runs a frame first, so the names reflect changes made since the last one. They come in the
    // order of the quads; the recorder layer adds none, so a fresh world gives just the one
    // button.
    std::vector<std::string> drawnImages() {
        p.frame();
        std::vector<std::string> names;
        for (const auto& q : p.renderer().quads()) names.push_back(q.texture->name());
        return names;
    }

    // The images come before the platform that is built from their options, and the nodes come
    // after it, so that they are released before the engine is destroyed.
    testsupport::TestImages images;
    headless::HeadlessPlatform p{images.options()};
    RefPtr<Scene> scene;
    RefPtr<testsupport::TouchRecorder> behind;  // an all-at-once layer behind the menu
    RefPtr<Node> holder;
    RefPtr<Menu> menu;
    RefPtr<MenuItemImage> item;
    std::vector<std::string> activated;
};

using Strings = std::vector<std::string>;

TEST(Menu, ClaimsAndSwallowsOnlyTouchesThatBeginOnAnEnabledVisibleItem) {
    struct Case {
        const char* name;
        std::function<void(World&)> setup;
        Vec2 point;
        bool onButton;
    };
    auto none = [](World&) {};
    // Scaled by half, the button is 50 x 25 and covers x 600..650 and y 375..400. The point (651,
    // 390) would be inside the unscaled 100 x 50 box, so it fails only if scale is taken into
    // account.
    auto cornerAnchored = [](World& w) {  // top-left corner at (600, 400), half size
        w.item->setAnchorPoint({0, 1});
        w.item->setPosition(600, 400);
        w.item->setScale(0.5f);
    };
    const Case cases[] = {
        {"centre", none, {200, 300}, true},
        {"lower-left corner, edge included", none, {150, 275}, true},
        {"upper-right corner, edge included", none, {250, 325}, true},
        {"just outside the right edge", none, {250.5f, 300}, false},
        {"beside the button", none, {400, 300}, false},
        {"disabled item", [](World& w) { w.item->setEnabled(false); }, {200, 300}, false},
        {"hidden item", [](World& w) { w.item->setVisible(false); }, {200, 300}, false},
        {"hidden menu", [](World& w) { w.menu->setVisible(false); }, {200, 300}, false},
        {"hidden ancestor", [](World& w) { w.holder->setVisible(false); }, {200, 300}, false},
        {"disabled menu", [](World& w) { w.menu->setEnabled(false); }, {200, 300}, false},
        {"scaled item, far corner", cornerAnchored, {650, 375}, true},
        {"scaled item, outside its scaled box", cornerAnchored, {651, 390}, false},
        {"moved menu", [](World& w) { w.menu->setPosition(500, 0); }, {700, 300}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes the item, menu or holder, so it needs a world of its own.
        World w;
        c.setup(w);
        w.tap(c.point);
        EXPECT_EQ(w.activated, c.onButton ? Strings{"button"} : Strings{});
        // The recorder must see both ends of an unclaimed touch and neither end of a claimed one.
        EXPECT_EQ(w.behind->began, c.onButton ? std::vector<int>{} : std::vector<int>{0});
        EXPECT_EQ(w.behind->ended, c.onButton ? std::vector<int>{} : std::vector<int>{0});
    }
}

TEST(Menu, ShowsTheSelectedFaceWhileHeld) {
    World w;
    EXPECT_EQ(w.drawnImages(), Strings{"n.png"});
    w.down({200, 300});
    EXPECT_TRUE(w.item->isSelected());
    EXPECT_EQ(w.item->describe(), "s.png");
    EXPECT_EQ(w.drawnImages(), Strings{"s.png"});
    EXPECT_TRUE(w.activated.empty());  // nothing happens before the finger lifts
    w.up({200, 300});
    EXPECT_FALSE(w.item->isSelected());
    EXPECT_EQ(w.drawnImages(), Strings{"n.png"});
    EXPECT_EQ(w.activated, Strings{"button"});
}

TEST(Menu, TheFingerRetargetsAsItMovesAndOnlyTheItemUnderItOnReleaseActivates) {
    World w;
    // This button covers x 450..550, which leaves a gap from 250 to 450; x 400 is in that gap.
    auto other = w.addButton("n.png", "s.png", "other", {500, 300});

    w.down({200, 300});
    w.move({400, 300});  // off every item
    EXPECT_FALSE(w.item->isSelected());
    EXPECT_EQ(w.item->describe(), "n.png");
    w.move({210, 300});  // back on
    EXPECT_TRUE(w.item->isSelected());
    w.move({400, 300});
    w.up({400, 300});
    EXPECT_TRUE(w.activated.empty());
    EXPECT_TRUE(w.behind->ended.empty());  // the claimed touch stays the menu's to the end

    w.down({200, 300});
    w.move({500, 300});  // slides onto the other button
    EXPECT_FALSE(w.item->isSelected());
    EXPECT_TRUE(other->isSelected());
    w.up({500, 300});
    EXPECT_EQ(w.activated, Strings{"other"});
    EXPECT_FALSE(other->isSelected());

    w.down({200, 300});
    // The finger is still over the button when the touch is cancelled, so a release here would
    // have activated it. Cancelling only removes the highlight, and the list keeps its single
    // earlier entry.
    w.d().touchesCancelled({{0, w.d().glToView({200, 300})}});
    EXPECT_FALSE(w.item->isSelected());
    EXPECT_EQ(w.activated, Strings{"other"});
}

TEST(Menu, TheTopMostItemTakesTheTouch) {
    World w;
    // Overlaps the first button; added later, so drawn later.
    auto above = w.addButton("n.png", "s.png", "above", {220, 300});
    // The first button covers x 150..250 and the second 170..270, so x 210 is inside both and only
    // the drawing order can decide.
    w.tap({210, 300});
    EXPECT_EQ(w.activated, Strings{"above"});

    w.menu->reorderChild(w.item.get(), 1);  // now the first button draws on top
    w.tap({210, 300});
    EXPECT_EQ(w.activated, (Strings{"above", "button"}));
}

// The second finger lands on the same button yet goes through to the layer behind. It lifts first,
// to show that its release isn't mistaken for that of the finger the menu is following.
TEST(Menu, ASecondFingerIsNotClaimedWhileTheFirstIsDown) {
    World w;
    w.down({200, 300}, 0);
    w.down({210, 300}, 1);
    EXPECT_EQ(w.behind->began, std::vector<int>{1});
    w.up({210, 300}, 1);
    EXPECT_TRUE(w.activated.empty());
    w.up({200, 300}, 0);
    EXPECT_EQ(w.activated, Strings{"button"});
}

TEST(Menu, AMissingImageGivesAnEmptyButtonThatCannotBeHitAndOneLogLine) {
    World w;
    // The selected image exists, but the button's size comes from the normal one, so it is 0 x 0.
    auto broken = w.addButton("missing.png", "s.png", "broken", {600, 300});
    EXPECT_EQ(broken->contentSize(), Size(0, 0));
    const auto& lines = w.p.log().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "image not found: missing.png"), 1);
    // The tap is exactly at the button's position. Edges count as hits on other items, so an empty
    // box needs to be ruled out explicitly or this point would match.
    w.tap({600, 300});
    EXPECT_TRUE(w.activated.empty());
    EXPECT_EQ(w.behind->began, std::vector<int>{0});
}

// A two-face switch: faces A (a1/a2, 80 x 40) and B (b1/b2, 60 x 30), at (700, 300).
struct ToggleWorld : World {
    ToggleWorld() {
        auto a = button("a1.png", "a2.png", "face A");
        auto b = button("b1.png", "b2.png", "face B");
        toggle = MenuItemToggle::create(
            [this](MenuItem* sender) {
                // The sender is the toggle and not the face that was pressed, so this cast holds.
                // Index and face name are stored during the call, to show that the face has
                // already changed by then.
                auto* t = static_cast<MenuItemToggle*>(sender);
                seen.emplace_back(t->selectedIndex(), t->describe());
            },
            {a, b});
        toggle->setPosition(700, 300);
        menu->addChild(toggle);
    }
    RefPtr<MenuItemToggle> toggle;
    std::vector<std::pair<std::size_t, std::string>> seen;
};

TEST(MenuItemToggle, EachPressAdvancesToTheNextFaceBeforeTheCallbackRuns) {
    ToggleWorld w;
    EXPECT_EQ(w.toggle->selectedIndex(), 0u);
    EXPECT_EQ(w.toggle->contentSize(), Size(80, 40));
    EXPECT_EQ(w.drawnImages(), (Strings{"n.png", "a1.png"}));

    w.down({700, 300});
    EXPECT_EQ(w.toggle->describe(), "a2.png");  // the shown face, pressed
    w.up({700, 300});
    w.tap({700, 300});
    using Seen = std::vector<std::pair<std::size_t, std::string>>;
    // The first press goes from index 0 to 1 and the second wraps from 1 back to 0. The names are
    // the normal images, so the pressed look is gone before the callback runs.
    EXPECT_EQ(w.seen, (Seen{{1, "b1.png"}, {0, "a1.png"}}));
    EXPECT_TRUE(w.activated.empty());  // the faces' own callbacks never run
    EXPECT_TRUE(w.behind->began.empty());

    w.tap({700, 300});
    EXPECT_EQ(w.toggle->selectedItem()->describe(), "b1.png");
    EXPECT_EQ(w.toggle->contentSize(), Size(60, 30));  // the hit area follows the face
    EXPECT_EQ(w.drawnImages(), (Strings{"n.png", "b1.png"}));
    // The toggle now shows B, which covers x 670..730, while A would reach x 740. The point at x
    // 735 goes through to the layer behind and adds no fourth entry.
    w.tap({735, 315});  // inside A's area, outside B's
    EXPECT_EQ(w.seen.size(), 3u);
    EXPECT_EQ(w.behind->began, std::vector<int>{0});
}

TEST(MenuItemToggle, StartsOnAChosenFaceAndIgnoresAnIndexPastTheLast) {
    ToggleWorld w;
    w.toggle->setSelectedIndex(1);
    EXPECT_EQ(w.toggle->describe(), "b1.png");
    // With two faces the last index is 1, so 2 is the first one out of range. It leaves the choice
    // as it was, neither clamping nor wrapping.
    w.toggle->setSelectedIndex(2);
    EXPECT_EQ(w.toggle->selectedIndex(), 1u);
    w.tap({700, 300});
    EXPECT_EQ(w.seen.back(), (std::pair<std::size_t, std::string>{0, "a1.png"}));

    int calls = 0;
    auto empty = MenuItemToggle::create([&](MenuItem*) { ++calls; }, {});
    EXPECT_EQ(empty->selectedItem(), nullptr);
    // With no faces there is nothing to advance to, and wrapping by a count of zero would divide
    // by zero. The callback must still run once.
    empty->activate();
    EXPECT_EQ(calls, 1);
}

}  // namespace
