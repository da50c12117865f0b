/*
 * Drives the TongDu screen through the headless app and checks what it shows, logs and plays. The
 * tests advance time by frames or seconds and send touches or slider values, then compare the
 * screen's state with trace lines of the kinds "effect", "log" and "transition". Time is the
 * thread running through them: a passage holds the screen for one slot of 44 seconds, and its
 * recording starts one second into that slot. Table offset, progress value and passage index are
 * expected to move together. Clearing the trace marks the point from which events count, so where
 * a test clears it matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/ControlSlider.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/TableView.h"
#include "screens/reading/TongDu.h"
#include "tests/screens/AppFixture.h"
#include "tests/support/TempDir.h"

using engine::ControlSlider;
using engine::TableView;
using engine::Vec2;
using primer::TongDu;
using screentest::AppFixture;
using screentest::contains;
using screentest::kSurfaces;
using screentest::near;
using screentest::sizeName;
using screentest::SurfaceSize;
using Lines = std::vector<std::string>;

namespace {

// The read-through screen on the demo pack, shown without a fade; the trace starts empty.
class ReadThrough {
  public:
    // The launch has to come before the scene is built, since the scene takes the running engine.
    // Clearing the trace last keeps whatever launching and building logged out of the tests'
    // expectations.
    explicit ReadThrough(SurfaceSize size = {1024, 768}) {
        app.launch(size.width, size.height);
        app.show(TongDu::scene(app.engine()));
        app.clearTrace();
    }
    TongDu* screen() { return app.screenAs<TongDu>(); }
    // The cast gives null if the tagged child is not a table. The layout test asserts on that,
    // while other tests use the pointer directly.
    TableView* table() {
        return dynamic_cast<TableView*>(screen()->getChildByTag(TongDu::kTableTag));
    }
    ControlSlider* slider(int tag) {
        return dynamic_cast<ControlSlider*>(screen()->getChildByTag(tag));
    }
    engine::Node* menu() { return screen()->getChildByTag(TongDu::kMenuTag); }
    engine::Node* button(int tag) { return menu()->getChildByTag(tag); }
    // Rows stack upwards from 0, so with 45 passages the offset that puts passage p on the
    // window's bottom edge is -170 * (44 - p): -7480 for passage 0 and 0 for passage 44.
    float offset() { return table()->contentOffset().y; }
    // Plays of passage recordings since the trace was cleared, in order.
    Lines recordings() {
        Lines out;
        // A line such as "play 12.ogg ..." gives "12.ogg": the name starts at index 5 and runs to
        // the next space, or to the end of the line if there is none. Button clicks are effects
        // too, so they are filtered out by name.
        for (const auto& e : app.traceOf("effect"))
            if (e.rfind("play ", 0) == 0 && e.find("btn_click") == std::string::npos)
                out.push_back(e.substr(5, e.find(' ', 5) - 5));
        return out;
    }
    // Goes through a real touch at the button's centre, so the menu's hit testing is exercised
    // along with the button's action.
    void tapButton(int tag) { app.tap(screentest::centreOf(*button(tag))); }

    AppFixture app;
};

constexpr float kSlot = primer::PrimerNumbers::kSlotSeconds;  // one passage's slot

// The table's log lines about touches, without the rows it asks for.
Lines rowEvents(const Lines& logs) {
    // Keeps the order of the lines, so a test can compare a whole gesture at once: a drag leaves
    // "wwww" and "dddd", and a tap that opens a row adds the "cell touched" line.
    Lines out;
    for (const auto& line : logs)
        if (line == "wwww" || line == "dddd" || line.rfind("cell touched", 0) == 0)
            out.push_back(line);
    return out;
}

// Tests on this fixture run once for each surface size in kSurfaces, so their expected positions
// are scaled with design(), sx() and sy() and not written as plain pixels.
class ReadThroughAt : public ::testing::TestWithParam<SurfaceSize> {};
INSTANTIATE_TEST_SUITE_P(Surfaces, ReadThroughAt, ::testing::ValuesIn(kSurfaces), sizeName);

TEST_P(ReadThroughAt, LaysOutTheTableSlidersAndButtons) {
    ReadThrough r(GetParam());
    AppFixture& app = r.app;
    TableView* table = r.table();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->zOrder(), 1);
    EXPECT_TRUE(near(table->position(), app.design(150, 180)));
    EXPECT_TRUE(near({table->viewSize().width, table->viewSize().height},
                     {724 * app.sx(), 350 * app.sy()}));
    EXPECT_EQ(table->rowCount(), 45);
    // The row's width scales with the surface but its height stays 170 at any size. That is why
    // the offsets in these tests are plain multiples of 170.
    EXPECT_EQ(table->rowSize(), engine::Size(824 * app.sx(), 170));
    EXPECT_EQ(r.offset(), -7480);  // passage 0 on the window's bottom edge
    ASSERT_TRUE(table->rowAtIndex(0));
    // Row 0 is the highest in the content, 44 rows above row 44, which sits at 0. The offset above
    // is this height negated.
    EXPECT_EQ(table->rowAtIndex(0)->position(), Vec2(0, 170 * 44));

    auto* label =
        dynamic_cast<engine::Label*>(table->rowAtIndex(0)->getChildByTag(TongDu::kRowLabelTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->style().font, "fzkt.TTF");
    EXPECT_EQ(label->style().fontSize, 20);
    EXPECT_EQ(label->style().box, engine::Size(724 * app.sx(), 170));
    EXPECT_EQ(label->anchorPoint(), Vec2(0, 0));
    EXPECT_EQ(label->position(), Vec2(0, 10));

    ControlSlider* progress = r.slider(TongDu::kProgressTag);
    ControlSlider* volume = r.slider(TongDu::kVolumeTag);
    ASSERT_TRUE(progress && volume);
    EXPECT_TRUE(near(progress->position(), app.design(270.75f, 83.725f)));
    EXPECT_EQ(progress->minimumValue(), 0);
    EXPECT_EQ(progress->maximumValue(), 45);
    EXPECT_EQ(progress->value(), 0);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(near(volume->position(), app.design(788.575f, 105.225f)));
    EXPECT_EQ(volume->maximumValue(), 1);
    EXPECT_EQ(volume->value(), 1);
    // The quarter turn stands the slider upright, with its low end at the bottom.
    EXPECT_EQ(volume->rotation(), -90);
    EXPECT_FALSE(volume->isVisible());
    EXPECT_EQ(progress->scaleX(), app.sx());
    EXPECT_EQ(volume->scaleY(), app.sy());

    // The panel's top edge at 734.75.
    engine::Node* panel = screentest::findByImage(*r.screen(), "dong_4-1.png");
    ASSERT_TRUE(panel);
    EXPECT_NEAR(panel->boundingBox().maxY(), 734.75f * app.sy(), 1e-3);

    // All four buttons follow the 800-pixel rule.
    const bool narrow = GetParam().width == 800;
    for (int tag : {TongDu::kMusicToggleTag, TongDu::kBackTag, TongDu::kJingDuTag,
                    TongDu::kVolumeButtonTag}) {
        SCOPED_TRACE(tag);
        // On the 800-pixel surface both axes use a flat 0.75, so a button keeps its proportions
        // there; other widths scale each axis by its own factor.
        EXPECT_EQ(r.button(tag)->scaleX(), narrow ? 0.75f : app.sx());
        EXPECT_EQ(r.button(tag)->scaleY(), narrow ? 0.75f : app.sy());
        // The anchor is the top left corner, so a button's position names that corner and scaling
        // extends it to the right and downwards.
        EXPECT_EQ(r.button(tag)->anchorPoint(), Vec2(0, 1));
    }
    EXPECT_TRUE(near(r.button(TongDu::kMusicToggleTag)->position(), app.design(182.425f, 96)));
}

TEST_P(ReadThroughAt, AWholeReadThroughPlaysEveryPassageInTurnEvery44SecondsAndWraps) {
    ReadThrough r(GetParam());
    // Recording i is due at 1 + 44 * i seconds, so the wrapped 0.ogg comes at 1 + 45 * 44 = 1981
    // seconds. The extra half second lets it land without nearing the next slot's end.
    r.app.seconds(1 + 45 * kSlot + 0.5);
    Lines expected;
    for (int i = 0; i < 45; ++i) expected.push_back(std::to_string(i) + ".ogg");
    expected.push_back("0.ogg");
    EXPECT_EQ(r.recordings(), expected);
    // Each recording 44 s after the one before.
    std::vector<double> times;
    // Reads the full trace lines because they begin with the time, which stod takes from the front
    // of the line. The filter must match the one in recordings(), or the two counts would differ.
    for (const auto& line : r.app.platform().trace().lines())
        if (line.find(" effect play ") != std::string::npos &&
            line.find("btn_click") == std::string::npos)
            times.push_back(std::stod(line));
    ASSERT_EQ(times.size(), expected.size());
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 44, 0.02);
    EXPECT_EQ(r.screen()->passageIndex(), 0);
    EXPECT_EQ(r.offset(), -7480);
    EXPECT_LE(r.table()->rowsInUse() + r.table()->rowsQueued(), 5u);  // rows were recycled
}

TEST(ReadThroughClock, FirstRecordingAfterOneSecondThenOneSlotEachWithPreloadAndTableFollowing) {
    ReadThrough r;
    // At 60 frames to the second this stops one frame short of the first recording, so the next
    // single frame pins the exact moment.
    r.app.frames(59);
    EXPECT_TRUE(r.recordings().empty());
    r.app.frames(1);
    EXPECT_EQ(r.recordings(), Lines{"0.ogg"});
    EXPECT_TRUE(contains(r.app.traceOf("effect"), "stopall"));

    // One second of the slot is already used, so kSlot - 1 more reaches its end at 44 seconds.
    // Passage 1 appears there, but its recording waits until second 45, which keeps the recordings
    // 44 seconds apart.
    r.app.clearTrace();
    r.app.seconds(kSlot - 1);  // the slot's end: passage 1 is shown and 2 preloaded
    EXPECT_EQ(r.screen()->passageIndex(), 1);
    EXPECT_EQ(r.slider(TongDu::kProgressTag)->value(), 1);
    EXPECT_EQ(r.offset(), -170 * 43);
    EXPECT_TRUE(contains(r.app.traceOf("effect"), "preload 2.ogg"));
    EXPECT_TRUE(contains(r.app.traceOf("log"), "value====value = 1.000000"));
    EXPECT_TRUE(r.recordings().empty());
    r.app.seconds(1);
    EXPECT_EQ(r.recordings(), Lines{"1.ogg"});  // 44 s after the first
}

TEST(ReadThroughClock, AfterPassage44TheClockWrapsToPassage0) {
    ReadThrough r;
    // Jumping to the last passage restarts its slot, so 44.ogg is due after 1 second, the slot
    // ends at 44 and 0.ogg follows at 45.
    r.slider(TongDu::kProgressTag)->setValue(44);
    EXPECT_EQ(r.offset(), 0);
    r.app.seconds(1);
    r.app.seconds(kSlot);
    EXPECT_EQ(r.recordings(), (Lines{"44.ogg", "0.ogg"}));
    EXPECT_EQ(r.screen()->passageIndex(), 0);
    EXPECT_EQ(r.slider(TongDu::kProgressTag)->value(), 0);
    EXPECT_EQ(r.offset(), -7480);
    EXPECT_FALSE(contains(r.app.traceOf("effect"), "preload 45.ogg"));
}

TEST(ReadThroughSlider, ValuesAreTruncatedAndTheFarEndPlaysTheLastPassage) {
    struct Case {
        float value;
        int passage;
        const char* log;
    };
    const Case cases[] = {
        {12.9f, 12, "value====value = 12.900000"},
        {0.5f, 0, "value====value = 0.500000"},
        {45, 44, "value====value = 45.000000"},  // no passage 45: the last one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A fresh screen for each case, so that no passage, clock or trace carries over from the
        // one before.
        ReadThrough r;
        r.app.seconds(20);  // partway through passage 0's slot
        r.app.clearTrace();
        r.slider(TongDu::kProgressTag)->setValue(c.value);
        EXPECT_EQ(r.screen()->passageIndex(), c.passage);
        EXPECT_EQ(r.screen()->tickCount(), 0);
        // For 12.9 the passage is 12 and the offset -170 * 32 = -5440. For 45 it is passage 44 and
        // offset 0.
        EXPECT_EQ(r.offset(), -170.0f * float(44 - c.passage));
        EXPECT_TRUE(contains(r.app.traceOf("log"), c.log));
        r.app.frames(59);
        EXPECT_TRUE(r.recordings().empty());  // the clock started again: 1 s to the recording
        r.app.frames(1);
        EXPECT_EQ(r.recordings(), Lines{std::to_string(c.passage) + ".ogg"});
    }
}

TEST(ReadThroughSlider, AFingerOnTheProgressSliderMovesTheTableAndRestartsTheSlot) {
    ReadThrough r;
    ControlSlider* progress = r.slider(TongDu::kProgressTag);
    engine::Rect track = progress->boundingBox();
    const float y = track.minY() + track.size.height / 2;
    r.app.seconds(30);
    r.app.clearTrace();
    // The track is 480 pixels wide for 45 units, so one pixel in gives 45 / 480 = 0.09375. Half
    // way gives 22.5, and the release beyond the end is held at 45.
    r.app.down({track.minX() + 1, y});
    r.app.frames(1);
    r.app.move({track.minX() + track.size.width * 0.5f, y});
    r.app.frames(1);
    r.app.up({track.maxX() + 50, y});  // past the far end
    Lines values;
    for (const auto& line : r.app.traceOf("log"))
        if (line.rfind("value====", 0) == 0) values.push_back(line);
    EXPECT_EQ(values, (Lines{"value====value = 0.093750", "value====value = 22.500000",
                             "value====value = 45.000000"}));  // down, move, up
    EXPECT_EQ(r.screen()->passageIndex(), 44);
    EXPECT_EQ(r.offset(), 0);
    r.app.seconds(1);
    EXPECT_EQ(r.recordings(), Lines{"44.ogg"});
}

TEST(ReadThroughMusic, PausingAcrossASlotsEndStillStartsTheNextPassage) {
    ReadThrough r;
    r.app.seconds(10);
    r.tapButton(TongDu::kMusicToggleTag);
    EXPECT_FALSE(r.screen()->isMusicOn());
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(r.button(TongDu::kMusicToggleTag));
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->selectedIndex(), 1u);
    Lines effects = r.app.traceOf("effect");
    // The line below indexes size() - 2, which would wrap round to a huge unsigned number on a
    // shorter list. The order matters as well: the click is played first and the pause comes after
    // it.
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[effects.size() - 2].rfind("play btn_click.ogg", 0), 0u);
    EXPECT_EQ(effects.back(), "pauseall");

    r.app.clearTrace();
    // The clock runs on while the sound is paused. From about 10 seconds to about 54 it passes the
    // slot's end at 44 and the recording at 45, and the one after that is not due until 89.
    r.app.seconds(kSlot);  // past the slot's end: passage 1 plays, the toggle still paused
    EXPECT_EQ(r.recordings(), Lines{"1.ogg"});
    EXPECT_EQ(toggle->selectedIndex(), 1u);
    r.app.clearTrace();
    r.tapButton(TongDu::kMusicToggleTag);
    EXPECT_TRUE(r.screen()->isMusicOn());
    EXPECT_EQ(toggle->selectedIndex(), 0u);
    EXPECT_EQ(r.app.traceOf("effect").back(), "resumeall");
}

TEST(ReadThroughButtons, VolumeButtonShowsTheSliderWhichSetsTheEffectsVolume) {
    ReadThrough r;
    ControlSlider* volume = r.slider(TongDu::kVolumeTag);
    r.tapButton(TongDu::kVolumeButtonTag);
    EXPECT_TRUE(volume->isVisible());
    EXPECT_TRUE(r.screen()->isVolumeShown());
    // A finger 30% of the way up the upright slider.
    engine::Rect box = volume->boundingBox();
    // The bounding box already takes in the rotation, so height is the direction of travel here,
    // and with a maximum of 1 a touch 30% up means a volume of 0.3.
    r.app.tap({box.minX() + box.size.width / 2, box.minY() + box.size.height * 0.3f});
    EXPECT_NEAR(r.app.audio().effectsVolume(), 0.3f, 1e-4);
    // The click after the change keeps the chosen volume.
    r.tapButton(TongDu::kVolumeButtonTag);
    EXPECT_FALSE(volume->isVisible());
    EXPECT_NEAR(r.app.audio().effectsVolume(), 0.3f, 1e-4);
    EXPECT_EQ(r.app.traceOf("effect").back().rfind("play btn_click.ogg", 0), 0u);

    // The reading screen that a row opens plays at full volume again.
    TableView* table = r.table();
    r.app.tap(table->position() + Vec2(100, 20));
    EXPECT_TRUE(r.app.runUntilScene("JingDu"));
    EXPECT_EQ(r.app.audio().effectsVolume(), 1.0f);
}

TEST(ReadThroughButtons, BackAndIntensiveReadingLeaveWithAFade) {
    struct Case {
        int tag;
        const char* scene;
        bool writesIndex;
    };
    const Case cases[] = {{TongDu::kBackTag, "LevelView", false},
                          {TongDu::kJingDuTag, "JingDu", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        ReadThrough r;
        // 9 differs from the passage on show, which is 0, so the check below can tell a button
        // that writes the index from one that leaves it alone.
        r.app.engine().settings().setInt("SELECTINGDEX", 9);
        r.app.clearTrace();
        r.tapButton(c.tag);
        Lines effects = r.app.traceOf("effect");
        ASSERT_FALSE(effects.empty());
        // The stop has to come before the click; in the other order it would cut the click off
        // too.
        EXPECT_EQ(effects.front(), "stopall");
        EXPECT_EQ(effects.back().rfind("play btn_click.ogg", 0), 0u);
        EXPECT_TRUE(contains(r.app.traceOf("transition"), std::string("fade 0.75 ") + c.scene));
        EXPECT_EQ(r.app.engine().settings().getInt("SELECTINGDEX"), c.writesIndex ? 0 : 9);
        EXPECT_TRUE(r.app.runUntilScene(c.scene));
    }
}

TEST(ReadThroughTable, ATapOnARowOpensItAndADragDoesNot) {
    ReadThrough r;
    r.slider(TongDu::kProgressTag)->setValue(20);  // rows 18, 19 and 20 in the window
    TableView* table = r.table();
    const float bottom = table->position().y;
    // With row 20 on the bottom edge, row 19 spans 170 to 340 pixels above it, so one and a half
    // rows up is its middle. Row 18 shows only in the last 10 of the window's 350 pixels.
    const Vec2 onRow19 = {table->position().x + 100, bottom + 170 * 1.5f};
    ASSERT_EQ(table->indexAt(onRow19), 19);

    r.app.clearTrace();
    r.app.down(onRow19);
    r.app.frames(1);
    r.app.move(onRow19 + Vec2(0, 60));
    r.app.frames(1);
    r.app.up(onRow19 + Vec2(0, 60));
    EXPECT_EQ(rowEvents(r.app.traceOf("log")), (Lines{"wwww", "dddd"}));
    EXPECT_TRUE(r.app.traceOf("transition").empty());

    // The drag has moved the rows. Waiting lets the table settle, and setting 20 again brings row
    // 19 back under the same point for the tap.
    r.app.seconds(1);
    r.slider(TongDu::kProgressTag)->setValue(20);
    r.app.clearTrace();
    r.app.tap(onRow19);
    EXPECT_EQ(rowEvents(r.app.traceOf("log")),
              (Lines{"wwww", "dddd", "cell touched at index: 19"}));
    EXPECT_EQ(r.app.engine().settings().getInt("SELECTINGDEX"), 19);
    EXPECT_TRUE(contains(r.app.traceOf("transition"), "fade 0.75 JingDu"));
    // The recording plays on: what stops it is the reading screen's own start, built for
    // the fade after its preloads.
    EXPECT_EQ(r.app.traceOf("effect").front().rfind("preload", 0), 0u);
}

// Leaving stops the passage clock: a row, a button or the slider's slot end during the fade
// must not start the next recording over the screen being opened.
TEST(ReadThroughClock, StopsWhenTheScreenAsksToLeave) {
    struct Case {
        const char* name;
        int tag;  // a menu button, or 0 for row 19
        const char* scene;
    };
    const Case cases[] = {{"row", 0, "JingDu"},
                          {"intensive reading", TongDu::kJingDuTag, "JingDu"},
                          {"back", TongDu::kBackTag, "LevelView"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadThrough r;
        // The slot of passage 19 ends at 44 seconds and 20.ogg is due at 45. Leaving at 44.5 puts
        // that moment inside the 0.75 second fade, when this screen could still start it.
        r.slider(TongDu::kProgressTag)->setValue(19);
        // Half a second after the slot's end: passage 20 is up, its recording 0.5 s away.
        r.app.seconds(kSlot + 0.5);
        ASSERT_EQ(r.screen()->passageIndex(), 20);
        TableView* table = r.table();
        const Vec2 onRow19 = {table->position().x + 100, table->position().y + 170 * 1.5f};
        ASSERT_EQ(table->indexAt(onRow19), 19);
        r.app.clearTrace();
        if (c.tag)
            r.tapButton(c.tag);
        else
            r.app.tap(onRow19);
        ASSERT_TRUE(r.app.runUntilScene(c.scene));
        // Runs well past the moment the recording was due, so its absence is not just a matter of
        // stopping early.
        r.app.seconds(2);
        EXPECT_FALSE(contains(r.recordings(), "20.ogg"))
            << ::testing::PrintToString(r.recordings());
    }
}

// A finger dragged a million million pixels off the surface: the table springs back whole
// and the sliders end at their ends.
TEST(ReadThroughTable, DragsFarOffTheSurfaceEndWithinRange) {
    ReadThrough r;
    TableView* table = r.table();
    // This point is 20 pixels up from the table's bottom left corner's height, inside the lowest
    // row on show. Near 1e12 a float moves in steps of 65536, so such small distances vanish from
    // the finger's position once it is dragged away.
    const Vec2 onTable = table->position() + Vec2(100, 20);
    for (float dy : {1e12f, -1e12f}) {
        SCOPED_TRACE(dy);
        r.app.down(onTable);
        r.app.frames(1);
        r.app.move(onTable + Vec2(0, dy));
        r.app.frames(1);
        r.app.up(onTable + Vec2(0, dy));
        r.app.seconds(0.5);
        // After a release the table rests between 350 - 45 * 170 = -7300, with the top row against
        // the window's top, and 0. The -7480 set for passage 0 lies outside that range, so it is
        // reached by the passage clock or the slider and not by dragging.
        EXPECT_EQ(r.offset(), dy > 0 ? 0 : 350 - 45 * 170);
        EXPECT_GE(table->rowsInUse(), 2u);
    }
    ControlSlider* progress = r.slider(TongDu::kProgressTag);
    const Vec2 on = screentest::centreOf(*progress);
    // The leftward drag comes last, which is why the passage checked after the loop is 0.
    for (auto [dx, value] : {std::pair{1e12f, 45.0f}, std::pair{-1e12f, 0.0f}}) {
        r.app.down(on);
        r.app.frames(1);
        r.app.move(on + Vec2(dx, 0));
        r.app.up(on + Vec2(dx, 0));
        EXPECT_EQ(progress->value(), value);
    }
    EXPECT_EQ(r.screen()->passageIndex(), 0);
}

TEST(ReadThroughTable, FewRowLabelsAreEverMadeAcrossEveryPassageAndAFling) {
    ReadThrough r;
    TableView* table = r.table();
    // Runs up to 45 inclusive, one more than the last passage, so the slider's far end is covered
    // too.
    for (int i = 0; i <= 45; ++i) {
        r.slider(TongDu::kProgressTag)->setValue(float(i));
        r.app.frames(1);
    }
    const Vec2 from = table->position() + Vec2(100, 20);
    for (int i = 0; i < 4; ++i) {
        r.app.down(from);
        for (int k = 1; k <= 10; ++k) {
            r.app.frames(1);
            r.app.move(from + Vec2(0, float(30 * k)));
        }
        r.app.up(from + Vec2(0, 300));
        r.app.frames(12);
    }
    // A 350-pixel window over 170-pixel rows can touch at most four at once, for example 5 + 170 +
    // 170 + 5. The limit of five leaves one spare, so a table that made new rows instead of
    // reusing them would soon exceed it.
    EXPECT_LE(table->rowsInUse() + table->rowsQueued(), 5u);
    Lines logs = r.app.traceOf("log");
    EXPECT_TRUE(contains(logs, "44"));  // every row was asked for on the way
    EXPECT_TRUE(contains(logs, "22"));
}

TEST(ReadThroughShortFile, ThePassageCountFollowsTheFile) {
    // Declared before the platform so that it is destroyed after it, and the folder lasts as long
    // as the engine that reads from it.
    testsupport::TempDir dir;
    {
        std::ofstream(dir.path("lrc.plist"))
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>"
               "<string>one</string><string>two</string><string>three</string></array></plist>";
    }
    headless::HeadlessOptions options;
    options.assetDir = dir.path();
    headless::HeadlessPlatform platform(options);
    engine::Engine& e = platform.engine();
    // This test does without AppFixture because it needs its own asset folder, so it sets the
    // frame size and both scale settings itself, before the scene is built.
    e.director().setFrameSize({1024, 768});
    e.settings().setFloat("WIDTH", 1);
    e.settings().setFloat("HEIGHT", 1);
    e.director().runWithScene(TongDu::scene(e));
    platform.frame();
    auto* screen = dynamic_cast<TongDu*>(e.director().runningScene()->children().front().get());
    ASSERT_TRUE(screen);
    auto* table = dynamic_cast<TableView*>(screen->getChildByTag(TongDu::kTableTag));
    auto* progress = dynamic_cast<ControlSlider*>(screen->getChildByTag(TongDu::kProgressTag));
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(progress->maximumValue(), 3);
    // Three passages put passage 0 two rows up: -170 * 2 = -340.
    EXPECT_EQ(table->contentOffset().y, -340);  // passage 0 on the bottom edge

    progress->setValue(3);  // the far end: the last passage
    EXPECT_EQ(screen->passageIndex(), 2);
    EXPECT_EQ(table->contentOffset().y, 0);
    // Setting the slider restarted the slot, so its end comes at 44 seconds and this run of 45
    // goes one second past the wrap.
    platform.seconds(1 + kSlot);
    EXPECT_EQ(screen->passageIndex(), 0);  // wrapped after the last passage
    EXPECT_EQ(progress->value(), 0);

    // Two passages fit the window: the rows rest against its top.
    EXPECT_EQ(TongDu::calculateTableOffset(350, 170, 2, 1), 10);
    // Two rows fill 340 of the 350 pixels, which gives the 10 above. Once the rows overflow the
    // window the plain rule holds: -170 * 44 for the first of 45 and 0 for the last.
    EXPECT_EQ(TongDu::calculateTableOffset(350, 170, 45, 0), -7480);
    EXPECT_EQ(TongDu::calculateTableOffset(350, 170, 45, 44), 0);
}

}  // namespace
