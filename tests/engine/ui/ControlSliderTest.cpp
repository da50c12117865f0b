/*
 * Checks how a slider turns set values and touches into a clamped value, a thumb position, a
 * cropped fill and a stream of reports. The fixture builds a fresh headless engine for each test,
 * puts a touch recorder behind the slider and stores each event with the value read at that
 * moment. Fingers are given in GL coordinates and go through the director, so hit testing and
 * touch order are exercised along with the slider. A test drives the slider and then compares the
 * stored reports, in order, with the expected ones.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/ui/ControlSlider.h"
#include "engine/ui/TableView.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TestImages.h"
#include "tests/support/TouchRecorder.h"

using namespace engine;

namespace {

// A slider with a 200 x 20 track and a 30 x 30 thumb, range 0 to 45, lower-left corner
// at (100, 100), over an all-at-once layer that shows which touches get past it.
class ControlSliderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        images.add("track.png", 200, 20);
        images.add("fill.png", 200, 20);
        images.add("thumb.png", 30, 30);
        d().setFrameSize({1024, 768});
        scene = Scene::create(p.engine(), "T");
        behind = testsupport::TouchRecorder::addTo(*scene, p.engine());
        slider = ControlSlider::create(p.engine(), "track.png", "fill.png", "thumb.png");
        slider->setAnchorPoint({0, 0});
        slider->setPosition(100, 100);
        // The maximum is set before the target is added, so nothing this call may report ends up
        // in the list and each test starts with it empty.
        slider->setMaximumValue(45);
        slider->addTarget(Control::ValueChanged | Control::TouchCancelled,
                          [this](Control* c, Control::Event e) {
                              // The value is copied while the event is being delivered; reading it
                              // after the test's last step would show only the final one. The cast
                              // holds because this target is added to the slider alone.
                              reports.push_back({static_cast<ControlSlider*>(c)->value(), e});
                          });
        scene->addChild(slider);
        d().runWithScene(scene);
        p.frame();
    }
    Director& d() { return p.engine().director(); }
    void down(Vec2 at) { d().touchesBegan({{0, d().glToView(at)}}); }
    void move(Vec2 at) { d().touchesMoved({{0, d().glToView(at)}}); }
    void up(Vec2 at) { d().touchesEnded({{0, d().glToView(at)}}); }

    struct Report {
        float value;
        Control::Event event;
        // Floats are compared exactly. That works for the touch tests because 50/200 of 45 is
        // 11.25 and 100/200 of 45 is 22.5, both exact in binary.
        bool operator==(const Report&) const = default;
    };
    // Members are built in this order and destroyed in reverse: the platform takes its options
    // from the images, so they come first, and the node pointers are released while the engine
    // still exists.
    testsupport::TestImages images;
    headless::HeadlessPlatform p{images.options()};
    RefPtr<Scene> scene;
    RefPtr<testsupport::TouchRecorder> behind;
    RefPtr<ControlSlider> slider;
    std::vector<Report> reports;
};

using E = Control::Event;

// Repeating 12.9 must report twice, so a target can't take a report to mean that the value
// changed. -3 is raised to 0 and 99 lowered to 45 before the target sees them.
TEST_F(ControlSliderTest, EverySetValueIsClampedAndReportedEvenWhenUnchanged) {
    const float asked[] = {12.9f, 12.9f, -3, 99, 45};
    for (float v : asked) slider->setValue(v);
    EXPECT_EQ(reports, (std::vector<Report>{{12.9f, E::ValueChanged},
                                            {12.9f, E::ValueChanged},
                                            {0, E::ValueChanged},
                                            {45, E::ValueChanged},
                                            {45, E::ValueChanged}}));
    reports.clear();
    slider->setMaximumValue(10);  // the value left outside is brought in, and reported
    EXPECT_EQ(slider->value(), 10);
    EXPECT_EQ(reports, (std::vector<Report>{{10, E::ValueChanged}}));
}

TEST_F(ControlSliderTest, ThumbAndProgressFollowTheValue) {
    slider->setValue(9);  // a fifth of the way
    // 9/45 of the 200 wide track puts the thumb's centre at x 40, and y 10 is half the track's
    // height.
    EXPECT_EQ(slider->thumb()->position(), Vec2(40, 10));
    EXPECT_FLOAT_EQ(slider->progress()->contentSize().width, 40);
    // The fill's image is cropped to its left 40 units along with its size, not squeezed into
    // them.
    EXPECT_EQ(slider->progress()->displayFrame()->rect(), Rect(0, 0, 40, 20));
    slider->setValue(45);
    EXPECT_EQ(slider->progress()->contentSize(), Size(200, 20));
    slider->setValue(0);
    EXPECT_EQ(slider->progress()->contentSize().width, 0);
}

TEST_F(ControlSliderTest, AFingerReportsOnDownEveryMoveAndReleaseAndIsSwallowed) {
    down({150, 110});
    move({200, 110});
    move({200, 400});  // off the track: the value still follows x
    up({400, 110});    // past the far end
    EXPECT_EQ(reports, (std::vector<Report>{{11.25f, E::ValueChanged},
                                            {22.5f, E::ValueChanged},
                                            {22.5f, E::ValueChanged},
                                            {45, E::ValueChanged}}));
    EXPECT_TRUE(behind->began.empty());

    reports.clear();
    // The value is 45 here, so the 30 x 30 thumb is centred on (300, 110) and reaches y 125, while
    // the track ends at y 120. A point at y 124 therefore hits only near x 300.
    down({100, 124});  // where the thumb's overhang would be at the minimum: a miss
    up({100, 124});
    down({300, 124});  // on the overhang of the thumb, which sits at the maximum
    // Cancelling keeps the value at 45 and sends its own event in place of the ValueChanged that a
    // release gives.
    d().touchesCancelled({{0, d().glToView({300, 124})}});
    EXPECT_EQ(reports, (std::vector<Report>{{45, E::ValueChanged}, {45, E::TouchCancelled}}));
    EXPECT_EQ(behind->began, std::vector<int>{0});  // the first one missed the slider
}

TEST_F(ControlSliderTest, AFingerFarOffOrNotANumberStillGivesAValueInRange) {
    down({150, 110});
    move({1e12f, 110});
    move({-std::numeric_limits<float>::infinity(), 110});
    // Comparisons with NaN are false, so clamping by comparison alone would let it through. The
    // value kept is the 0 left by the move to minus infinity, hence two zeros in a row.
    move({std::numeric_limits<float>::quiet_NaN(), 110});  // stays where it was
    up({150, 110});
    EXPECT_EQ(reports, (std::vector<Report>{{11.25f, E::ValueChanged},
                                            {45, E::ValueChanged},
                                            {0, E::ValueChanged},
                                            {0, E::ValueChanged},
                                            {11.25f, E::ValueChanged}}));
}

TEST_F(ControlSliderTest, RotatedByMinusNinetyItRisesFromItsAnchorWithAVerticalFinger) {
    slider->setAnchorPoint({0, 1});
    slider->setRotation(-90);
    // The track now runs from (100, 100) upwards to (100, 300), 20 wide to the right.
    down({110, 100});
    move({110, 200});
    up({110, 300});
    ASSERT_EQ(reports.size(), 3u);
    // Rotation brings in trigonometric rounding, so these values are compared with a tolerance.
    EXPECT_NEAR(reports[0].value, 0, 1e-4);
    EXPECT_NEAR(reports[1].value, 22.5f, 1e-4);
    EXPECT_NEAR(reports[2].value, 45, 1e-4);
    reports.clear();
    down({200, 150});  // right of the rotated track
    EXPECT_TRUE(reports.empty());
}

TEST_F(ControlSliderTest, AHiddenOrDisabledSliderTakesNoTouchAndAheadOfATableItWins) {
    // The first pass hides an enabled slider and the second shows a disabled one, so each state
    // has to block the touch by itself.
    for (bool hidden : {true, false}) {
        slider->setVisible(!hidden);
        slider->setEnabled(hidden);
        down({150, 110});
        up({150, 110});
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(behind->began.size(), 2u);

    slider->setEnabled(true);
    struct Rows : TableViewDataSource {
        int rowCount(TableView&) override { return 3; }
        Size rowSize(TableView&) override { return {300, 100}; }
        // A row is created only when the table has none to reuse.
        RefPtr<TableRow> rowAt(TableView& t, int) override {
            auto row = t.dequeueRow();
            return row ? row : TableRow::create();
        }
    } rows;
    auto table = TableView::create(p.engine(), &rows, {300, 300});
    table->setPosition(50, 50);
    // The table covers x and y from 50 to 350, so it lies over the slider and is added later. Even
    // so the slider must get all three touch steps, and the 50 unit drag must not scroll the
    // table.
    scene->addChild(table);
    reports.clear();
    down({150, 110});
    move({150, 60});
    up({150, 60});
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_EQ(table->contentOffset(), Vec2(0, 0));
    // The scene outlives this function but the local data source doesn't, so the table has to
    // leave the scene before the source is destroyed.
    table->removeFromParent();
}

}  // namespace
