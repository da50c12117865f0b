/*
 * Plays the passages one by one on a timer while a table and a progress slider follow. The tick
 * that ends a slot does not move the table itself: it sets the slider, whose report runs
 * changeValue, and that sets the passage, the tick count and the table offset and restarts the
 * timer, just as a drag does. The row count, offsets, slider range and wrap all come from the
 * loaded texts, so init loads them first. Each way out stops the clock before the next screen is
 * built.
 */
#include "screens/reading/TongDu.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/ui/ControlSlider.h"
#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "screens/chapters/LevelView.h"
#include "screens/reading/JingDu.h"

namespace primer {

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {
// The passages in the intensive-reading screen's face.
constexpr const char* kFont = JingDu::kFont;
constexpr float kFontSize = 20;
constexpr const char* kClockKey = "step";
constexpr float kRowDesignWidth = 824;
// Width of the row text and also of the table's window.
constexpr float kLabelDesignWidth = 724;
constexpr float kLabelRise = 10;  // the row label sits this far up in its row
}  // namespace

// Playback starts at passage 0, whose recording is preloaded nowhere else on this screen: step
// preloads from passage 2 on.
TongDu::TongDu(engine::Engine& engine) : ScreenOf(engine) {
    engine.audio().preloadEffect(PassageTexts::recordingName(0));
    engine.audio().preloadEffect(kClickSound);
}

// The layer keeps no pointers to these nodes and finds them by tag. If init failed before adding
// them, the casts give null and nothing is detached.
TongDu::~TongDu() {
    // The table and the sliders may outlive the layer by a moment; they must not call back.
    if (auto* table = dynamic_cast<engine::TableView*>(getChildByTag(kTableTag))) {
        table->setDataSource(nullptr);
        table->setTableDelegate(nullptr);
    }
    for (int tag : {kProgressTag, kVolumeTag})
        if (auto* slider = dynamic_cast<engine::Control*>(getChildByTag(tag)))
            slider->removeAllTargets();
}

bool TongDu::init() {
    if (!Screen::init()) return false;
    engine::Engine& e = engine();
    const DesignSpace ds = design();

    addBackdrop();
    addSpriteObject("dong_yun_43-1.png", {-200, 336.975f});
    addSpriteObject("dong_yun_43-1.png", {36, 624.15f});
    addSpriteObject("dong_yun_43-1.png", {702.65f, 606.15f});
    addSpriteObject("dong_shan_44-1.png", {-200, 336.975f});
    auto panel = Sprite::create(e, "dong_4-1.png");
    panel->setPosition(ds.point(512, 734.75f - panel->contentSize().height / 2));
    ds.applyScale(*panel);
    addChild(panel, 0);

    // Before the table: creating it asks for the row count.
    lrcArray_ = PassageTexts::load(e.assets(), e.log());

    auto table = engine::TableView::create(
        e, this, {kLabelDesignWidth * ds.sx, kWindowDesignHeight * ds.sy});
    table->setDirection(engine::ScrollView::Direction::Vertical);
    table->setPosition(ds.point(150, 180));
    table->setTableDelegate(this);
    table->setFillOrder(engine::TableView::FillOrder::TopDown);
    addChild(table, 1, kTableTag);
    table->reloadData();
    // Puts passage 0 in view: with 45 rows of 170 the offset is -7480.
    table->setContentOffset({0, float(tableOffsetFor(0))});

    auto progress = engine::ControlSlider::create(e, "btn_plag_20-3.png", "btn_plag_20-4.png",
                                                  "btn_plag_19-1.png");
    progress->setAnchorPoint({0, 1});
    progress->setPosition(ds.point(270.75f, 83.725f));
    progress->setMinimumValue(0);
    // The range ends at the count, not at the last index, so each passage has a stretch one unit
    // wide. With 45 passages, values from 44 up to 45 all stand for passage 44.
    progress->setMaximumValue(float(passageCount()));
    ds.applyScale(*progress);
    progress->setTag(kProgressTag);
    // Set before addTarget, so this first value does not run changeValue.
    progress->setValue(0);
    // changeValue ignores the event kind, so a cancelled touch also settles on the passage of the
    // slider's current value.
    progress->addTarget(
        engine::Control::ValueChanged | engine::Control::TouchCancelled,
        [this](engine::Control* c, engine::Control::Event ev) { changeValue(c, ev); });
    addChild(progress, 0, kProgressTag);

    auto volume = engine::ControlSlider::create(e, "btn_plag_22-1.png", "btn_plag_22-2.png",
                                                "btn_plag_19-1.png");
    volume->setAnchorPoint({0, 1});
    volume->setPosition(ds.point(788.575f, 105.225f));
    volume->setMinimumValue(0);
    volume->setMaximumValue(1);
    ds.applyScale(*volume);
    // changeValue tells the two sliders apart by tag, and setValue(1) below reports before
    // addChild would give this one its tag.
    volume->setTag(kVolumeTag);
    volume->addTarget(
        engine::Control::ValueChanged,
        [this](engine::Control* c, engine::Control::Event ev) { changeValue(c, ev); });
    volume->setValue(1);  // reports at once: the effects play at full volume
    volume->setRotation(-90);
    // Hidden before the first frame is drawn (a hide action would wait for the first step).
    volume->setVisible(false);
    addChild(volume, 0, kVolumeTag);

    // These buttons share menuCallback, which tells them apart by the tag given when they are
    // added to the menu below.
    auto button = [&](const char* normal, const char* pressed, Vec2 point) {
        auto item = engine::MenuItemImage::create(e, normal, pressed,
                                                  [this](engine::MenuItem* i) { menuCallback(i); });
        ds.placeCornerButton(*item, point);
        return item;
    };
    auto music = cornerToggle({"btn_plag_18-1.png", "btn_plag_18-2.png"},
                              {"btn_plag_18-3.png", "btn_plag_18-4.png"}, true, {182.425f, 96},
                              [this](engine::MenuItem*) { toggleMusic(); });
    auto volumeButton = button("btn_plag_21-1.png", "btn_plag_21-2.png", {778.575f, 96});
    auto back = button("btn_plag_4-1.png", "btn_plag_4-2.png", {22.275f, 746.4f});
    auto jingDu = button("jingduBtn.png", "jingduBtnSelected.png", {934.8f, 746.4f});

    auto menu = menuAtOrigin();
    // This tag has the same value as kTableTag. The two do not clash because this item is the
    // menu's child and the table is the layer's.
    menu->addChild(music, 0, kMusicToggleTag);
    menu->addChild(back, 0, kBackTag);
    menu->addChild(jingDu, 0, kJingDuTag);
    menu->addChild(volumeButton, 0, kVolumeButtonTag);
    addChild(menu, 1, kMenuTag);

    startClock();
    return true;
}

// Rows are filled from the top down, so at offset 0 the last row lies on the window's bottom edge,
// and each earlier row needs one row height more below zero. With 45 rows of 170 and a window of
// 350, index 44 gives 0 and index 0 gives -7480. Two rows total 340 and fit, so the result is 10
// whatever the index.
int TongDu::calculateTableOffset(int windowHeight, int rowHeight, int rowCount, int index) {
    int total = rowHeight * rowCount;
    if (total > windowHeight) return -rowHeight * (rowCount - index - 1);
    return windowHeight - total;
}

int TongDu::tableOffsetFor(int passage) const {
    // The window's height is worked out with the horizontal factor, as the layout has it;
    // it only decides whether all rows fit.
    return calculateTableOffset(int(kWindowDesignHeight * design().sx), kRowHeight, passageCount(),
                                passage);
}

// 12.9 gives 12, and the far end, 45 of 45 passages, gives 44. The inner max keeps the clamp's
// bounds in order when there are no passages; the result is then 0.
int TongDu::passageFor(float value) const {
    return std::clamp(int(value), 0, std::max(passageCount() - 1, 0));
}

// The guard matters because a slider can still report after the screen has asked to leave, and
// changeValue would then bring the clock back. Removing the old timer first restarts the interval.
void TongDu::startClock() {
    if (isLeaving_) return;
    unschedule(kClockKey);
    schedule(
        kClockKey, [this](float dt) { step(dt); }, kClockInterval);
}

// Unscheduling alone would not last, since changeValue calls startClock; the flag makes that call
// do nothing. It is not reset anywhere in this class.
void TongDu::stopClockToLeave() {
    isLeaving_ = true;
    unschedule(kClockKey);
}

// Counts calls, not elapsed time. The call that finds the count at 0 starts the recording; the one
// that brings it to kTicksPerSlot ends the slot, so the next recording starts one tick later.
void TongDu::step(float) {
    engine::Audio& audio = engine().audio();
    if (tickCount_ == 0) {
        // A recording longer than its slot is cut off here, so that two never overlap.
        audio.stopAllEffects();
        if (passageCount() > 0) audio.playEffect(PassageTexts::recordingName(passageIndex_));
    }
    ++tickCount_;
    if (tickCount_ != kTicksPerSlot) return;
    tickCount_ = 0;
    const int last = passageCount() - 1;
    // Also covers an empty list, where last is -1 and the index stays 0. With 45 passages, 44
    // wraps to 0.
    if (passageIndex_ >= last) {
        passageIndex_ = 0;
    } else {
        ++passageIndex_;
        // Moving from 3 to 4 preloads 5; the last passage has no successor to preload.
        if (passageIndex_ != last)
            audio.preloadEffect(PassageTexts::recordingName(passageIndex_ + 1));
    }
    // The slider reports the change; changeValue moves the table and restarts the clock.
    if (auto* progress = dynamic_cast<engine::ControlSlider*>(getChildByTag(kProgressTag)))
        progress->setValue(float(passageIndex_));
}

// Choosing a passage starts no sound itself. It clears the tick count and restarts the clock, so
// the recording begins on the first tick after the latest report, and a quick drag across many
// passages does not start each of them.
void TongDu::changeValue(engine::Control* control, engine::Control::Event) {
    auto* slider = dynamic_cast<engine::ControlSlider*>(control);
    if (!slider) return;
    const float v = slider->value();
    // Kept as it is, doubled text and all: a log line of the trace.
    char text[64];
    // A volume of 1 is logged as "value====value = 1.000000". The buffer has room for the largest
    // float written out in full.
    std::snprintf(text, sizeof text, "value = %f", double(v));
    engine().log().printf("value====%s", text);
    if (slider->tag() == kProgressTag) {
        const int passage = passageFor(v);
        if (auto* table = dynamic_cast<engine::TableView*>(getChildByTag(kTableTag)))
            table->setContentOffset({0, float(tableOffsetFor(passage))});
        tickCount_ = 0;
        passageIndex_ = passage;
        startClock();
    } else if (slider->tag() == kVolumeTag) {
        engine().audio().setEffectsVolume(v);
    }
}

void TongDu::toggleMusic() {
    engine::Audio& audio = engine().audio();
    audio.playEffect(kClickSound);
    // Flipped first, so the new value chooses between resuming and pausing.
    isMusicOn_ = !isMusicOn_;
    if (isMusicOn_)
        audio.resumeAllEffects();
    else
        audio.pauseAllEffects();
}

void TongDu::menuCallback(engine::MenuItem* item) {
    if (!item) return;
    // The next screen is built here and now, not by a maker as elsewhere: the reading screen
    // stops every effect and plays its recording as it is built, so built a frame later it
    // would cut off the click below. Kept as it is; the same goes for rowTouched.
    engine::Engine& e = engine();
    switch (item->tag()) {
        case kJingDuTag:
            stopClockToLeave();
            // Has to precede the click at the end of this method, which it would otherwise
            // silence.
            e.audio().stopAllEffects();
            // Stored before JingDu::scene, because that screen reads the passage to open while it
            // is being built.
            settings().setSelectedPassage(0);
            e.director().replaceScene(JingDu::scene(e), 0.75f);
            break;
        case kVolumeButtonTag:
            isVolumeShown_ = !isVolumeShown_;
            if (engine::Node* volume = getChildByTag(kVolumeTag)) {
                if (isVolumeShown_)
                    volume->runAction(engine::Show::create());
                else
                    volume->runAction(engine::Hide::create());
            }
            break;
        case kBackTag:
            stopClockToLeave();
            e.audio().stopAllEffects();
            e.director().replaceScene(LevelView::scene(e), 0.75f);
            break;
        default:
            break;
    }
    // Plain: the volume slider's setting stays.
    e.audio().playEffect(kClickSound);
}

int TongDu::rowCount(engine::TableView&) {
    return passageCount();
}

// The height is left unscaled because tableOffsetFor counts in kRowHeight too; scaling only one of
// them would make the table stop between rows.
engine::Size TongDu::rowSize(engine::TableView&) {
    return {kRowDesignWidth * design().sx, float(kRowHeight)};
}

RefPtr<engine::TableRow> TongDu::rowAt(engine::TableView& table, int index) {
    engine::Engine& e = engine();
    // Kept as it is, like "wwww", "dddd" and "value====": log lines of the trace.
    e.log().printf("%d", index);
    // A reused row still holds another passage's text. Font, box and position are the same for
    // every row, so replacing the string is enough.
    if (RefPtr<engine::TableRow> row = table.dequeueRow()) {
        if (auto* label = dynamic_cast<engine::Label*>(row->getChildByTag(kRowLabelTag)))
            label->setString(lrcArray_.text(index));
        return row;
    }
    auto row = engine::TableRow::create();
    auto label = engine::Label::create(e, lrcArray_.text(index), kFont, kFontSize,
                                       {kLabelDesignWidth * design().sx, float(kRowHeight)});
    label->setAnchorPoint({0, 0});
    label->setPosition(0, kLabelRise);
    row->addChild(label, 0, kRowLabelTag);
    return row;
}

// Stores the index before building the reading screen, which reads it then. Effects need no
// stopping here, since that screen stops them as it is built.
void TongDu::rowTouched(engine::TableView&, engine::TableRow& row) {
    engine::Engine& e = engine();
    const int index = row.index();
    stopClockToLeave();
    settings().setSelectedPassage(index);
    e.director().replaceScene(JingDu::scene(e), 0.75f);
    e.log().printf("cell touched at index: %i", index);
}

// Highlighting leaves only a trace line; the row's look is not changed here.
void TongDu::rowHighlighted(engine::TableView&, engine::TableRow&) {
    engine().log().printf("wwww");
}

void TongDu::rowUnhighlighted(engine::TableView&, engine::TableRow&) {
    engine().log().printf("dddd");
}

}  // namespace primer
