#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/ui/TableView.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TestImages.h"

using namespace engine;

namespace {

// Rows of 200 x 100 in a window of 200 x 250 at (100, 100); the source makes a row only
// when the table has none to give back, and the delegate records what it hears.
class TableViewTest : public ::testing::Test, public TableViewDataSource, public TableViewDelegate {
  protected:
    void SetUp() override {
        images.add("row.png", 200, 100);
        d().setFrameSize({1024, 768});
        scene = Scene::create(p.engine(), "T");
        table = TableView::create(p.engine(), this, {200, 250});
        table->setPosition(100, 100);
        table->setTableDelegate(this);
        table->setFillOrder(TableView::FillOrder::TopDown);
        scene->addChild(table);
        table->reloadData();
        d().runWithScene(scene);
        p.frame();
        events.clear();
    }
    void TearDown() override { table->setTableDelegate(nullptr); }
    Director& d() { return p.engine().director(); }

    int rowCount(TableView&) override { return count; }
    Size rowSize(TableView&) override { return {200, 100}; }
    RefPtr<TableRow> rowAt(TableView& t, int index) override {
        asked.push_back(index);
        RefPtr<TableRow> row = t.dequeueRow();
        if (!row) {
            row = TableRow::create();
            auto picture = Sprite::create(p.engine(), "row.png");
            picture->setAnchorPoint({0, 0});
            row->addChild(picture);
            made.insert(row.get());
        }
        return row;
    }
    void rowTouched(TableView&, TableRow& r) override { note("touched", r); }
    void rowHighlighted(TableView&, TableRow& r) override { note("highlighted", r); }
    void rowUnhighlighted(TableView&, TableRow& r) override { note("unhighlighted", r); }
    void scrolled(ScrollView&) override { ++scrolls; }
    void note(const char* what, TableRow& r) {
        events.push_back(std::string(what) + " " + std::to_string(r.index()));
    }

    // The indices of the rows in use, sorted.
    std::set<int> shown() {
        std::set<int> indices;
        for (const auto& child : table->container()->children())
            if (auto* row = dynamic_cast<TableRow*>(child.get())) indices.insert(row->index());
        return indices;
    }
    void touch(Vec2 from, Vec2 to, int steps) {
        d().touchesBegan({{0, d().glToView(from)}});
        for (int i = 1; i <= steps; ++i)
            d().touchesMoved({{0, d().glToView(from + (to - from) * (float(i) / float(steps)))}});
        d().touchesEnded({{0, d().glToView(to)}});
    }

    testsupport::TestImages images;
    headless::HeadlessPlatform p{images.options()};
    RefPtr<Scene> scene;
    RefPtr<TableView> table;
    int count = 20;
    std::vector<int> asked;
    std::set<TableRow*> made;
    std::vector<std::string> events;
    int scrolls = 0;
};

TEST_F(TableViewTest, RowsFillTopDownAndOnlyThoseTouchingTheWindowExist) {
    EXPECT_EQ(table->container()->contentSize(), Size(200, 2000));
    struct Case {
        float offsetY;
        std::set<int> rows;
    };
    const Case cases[] = {
        {0, {17, 18, 19}},       // the bottom of the content: the last rows
        {-1750, {0, 1, 2}},      // row 0's top on the window's top
        {-1800, {0, 1, 2}},      // row 2 reaches the bottom edge: it is entering
        {-1900, {0, 1}},         // row 0's bottom on the window's bottom; above it, empty
        {-1000, {7, 8, 9, 10}},  // a middle window, rows cut at both edges
        {-5000, {}},             // taken as given: nothing in view
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offsetY);
        table->setContentOffset({0, c.offsetY});
        EXPECT_EQ(table->contentOffset(), Vec2(0, c.offsetY));
        EXPECT_EQ(shown(), c.rows);
        for (int i : c.rows) EXPECT_EQ(table->rowAtIndex(i)->position(), table->rowOrigin(i));
    }
    EXPECT_EQ(table->rowOrigin(0), Vec2(0, 1900));
    EXPECT_EQ(table->rowOrigin(19), Vec2(0, 0));
}

TEST_F(TableViewTest, RowsAreRecycledSoFewAreEverMadeAcrossAFlingThroughTheTable) {
    table->setContentOffset({0, -1900});
    touch({200, 150}, {200, 300}, 40);  // drag down through a slide's worth
    for (float y = -1900; y <= 0; y += 37) table->setContentOffset({0, y});
    table->setContentOffsetInDuration({0, -1900}, 0.5f);
    p.frames(40);
    EXPECT_LE(made.size(), 5u);
    EXPECT_EQ(table->rowsInUse() + table->rowsQueued(), made.size());
    EXPECT_GT(asked.size(), 40u);  // rows were asked for all along, slide included

    table->reloadData();  // everything back through the queue
    EXPECT_LE(made.size(), 5u);
    count = 2;
    table->reloadData();
    table->setContentOffset({0, -1900});
    EXPECT_TRUE(shown().empty());
    table->setContentOffset({0, 0});
    EXPECT_EQ(shown(), (std::set<int>{0, 1}));
}

TEST_F(TableViewTest, ATapTouchesTheRowUnderItAndADragOnlyHighlightsAndUnhighlights) {
    table->setContentOffset({0, -1750});  // rows 0 (top, y 250..350), 1, 2
    EXPECT_EQ(table->indexAt({200, 320}), 0);
    touch({200, 320}, {200, 320}, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"highlighted 0", "unhighlighted 0", "touched 0"}));

    events.clear();
    touch({200, 200}, {201, 202}, 2);  // a wobble within the slop is still a tap
    EXPECT_EQ(events, (std::vector<std::string>{"highlighted 1", "unhighlighted 1", "touched 1"}));

    events.clear();
    scrolls = 0;
    touch({200, 200}, {200, 140}, 6);
    EXPECT_EQ(events, (std::vector<std::string>{"highlighted 1", "unhighlighted 1"}));
    EXPECT_EQ(scrolls, 6);
    p.frames(12);  // springs back to row 0 at the top

    events.clear();
    d().touchesBegan({{0, d().glToView({200, 200})}});
    d().touchesCancelled({{0, d().glToView({200, 200})}});
    EXPECT_EQ(events.back(), "unhighlighted 1");

    events.clear();
    table->setContentOffset({0, -1900});  // only row 0, at the bottom; empty space above
    touch({200, 300}, {200, 300}, 0);
    touch({50, 150}, {50, 150}, 0);  // outside the window
    EXPECT_TRUE(events.empty());
}

TEST_F(TableViewTest, ADragPastAnEndSpringsBackAndRowsFollowTheSlide) {
    table->setContentOffset({0, -1750});
    touch({200, 150}, {200, 100}, 5);  // pulls row 0 below the top
    EXPECT_EQ(table->contentOffset(), Vec2(0, -1800));
    p.frames(12);
    EXPECT_EQ(table->contentOffset(), Vec2(0, -1750));
    EXPECT_EQ(shown(), (std::set<int>{0, 1, 2}));
}

// Offsets however far off, from a finger or from code, leave the table empty while they
// last and whole again afterwards; nothing converts out of range on the way.
TEST_F(TableViewTest, OffsetsFarOffShowNoRowsAndTheTableRecovers) {
    touch({200, 150}, {200, -1e12f}, 3);  // the finger far below the surface, then lifted
    EXPECT_TRUE(std::isfinite(table->contentOffset().y));
    p.frames(12);
    EXPECT_EQ(table->contentOffset(), Vec2(0, -1750));  // sprung back: row 0 on top
    EXPECT_EQ(shown(), (std::set<int>{0, 1, 2}));

    const float inf = std::numeric_limits<float>::infinity();
    for (float y : {1e12f, -1e12f, 3e9f, -3e9f, inf, -inf, std::nanf("")}) {
        SCOPED_TRACE(y);
        table->setContentOffset({0, y});
        EXPECT_TRUE(shown().empty());
        EXPECT_EQ(table->indexAt({200, 200}), TableRow::kNoIndex);
        table->setContentOffset({0, -1000});
        EXPECT_EQ(shown(), (std::set<int>{7, 8, 9, 10}));
    }
    EXPECT_EQ(table->indexAt({200, 1e12f}), TableRow::kNoIndex);
    EXPECT_EQ(table->indexAt({200, -1e12f}), TableRow::kNoIndex);
}

TEST_F(TableViewTest, RowsAreClippedToTheWindow) {
    table->setContentOffset({0, -1000});
    p.frame();
    ASSERT_FALSE(p.renderer().quadClips().empty());
    for (const auto& clip : p.renderer().quadClips()) {
        ASSERT_TRUE(clip.has_value());
        EXPECT_EQ(*clip, Rect(100, 100, 200, 250));
    }
}

}  // namespace
