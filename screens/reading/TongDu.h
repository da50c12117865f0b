#pragma once

#include <string>
#include <vector>

#include "app/design/PrimerNumbers.h"
#include "engine/ui/Control.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableView.h"
#include "screens/Screen.h"
#include "screens/reading/PassageTexts.h"

namespace primer {

// The read-through screen: every passage as a row of a table over a still picture, and the
// passage recordings played one after another in slots of kTicksPerSlot seconds, without
// end. The table keeps the passage being played on the bottom edge of its window; a
// progress slider shows it and jumps to another; a toggle pauses and resumes the sound; a
// button shows or hides a vertical volume slider. A row opens that passage on the
// intensive-reading screen, one button opens it on passage 0, another returns to the map.
//
// The number of passages is what "lrc.plist" holds (the demo pack and the primer: 45): the
// rows, the table offsets, the progress slider's range and the clock's wrap all follow it.
// The progress slider's far end stands for the last passage.
//
// The layer is the table's data source and delegate. The passage clock is a 1 s timer of
// the layer that changeValue stops and starts again, also from inside its own call (the
// slot's end moves the slider, which reports the change). The clock stops as soon as the
// screen asks to leave, so no recording starts over the fade or the screen that comes next.
class TongDu : public ScreenOf<TongDu>,
               public engine::TableViewDataSource,
               public engine::TableViewDelegate {
  public:
    static constexpr const char* kSceneName = "TongDu";
    // Tags of the nodes that handlers find again.
    static constexpr int kBackTag = 1;    // in the menu
    static constexpr int kJingDuTag = 2;  // in the menu
    static constexpr int kTableTag = 3;
    static constexpr int kProgressTag = 4;
    static constexpr int kVolumeTag = 5;
    static constexpr int kVolumeButtonTag = 6;  // in the menu
    static constexpr int kMenuTag = 7;          // for the driver's probe only
    static constexpr int kMusicToggleTag = 3;   // in the menu; for the driver's probe only
    static constexpr int kRowLabelTag = 456;    // in each row
    // The read-through's fixed numbers.
    static constexpr int kTicksPerSlot = PrimerNumbers::kSlotSeconds;
    static constexpr int kRowHeight = 170;
    static constexpr float kWindowDesignHeight = 350;
    static constexpr float kClockInterval = 1.0f;

    // Preloads the first recording and the click.
    explicit TongDu(engine::Engine& engine);
    ~TongDu() override;
    [[nodiscard]] bool init() override;

    // The vertical content offset that puts row `index`'s bottom edge on the window's bottom
    // edge, or, when all rows fit the window, the rows against its top.
    static int calculateTableOffset(int windowHeight, int rowHeight, int rowCount, int index);

    // The passage clock, every kClockInterval seconds.
    void step(float dt);
    // The action of both sliders.
    void changeValue(engine::Control* slider, engine::Control::Event event);
    void toggleMusic();
    void menuCallback(engine::MenuItem* item);

    // Table data source and delegate.
    int rowCount(engine::TableView& table) override;
    engine::Size rowSize(engine::TableView& table) override;
    engine::RefPtr<engine::TableRow> rowAt(engine::TableView& table, int index) override;
    void rowTouched(engine::TableView& table, engine::TableRow& row) override;
    void rowHighlighted(engine::TableView& table, engine::TableRow& row) override;
    void rowUnhighlighted(engine::TableView& table, engine::TableRow& row) override;

    int tickCount() const { return tickCount_; }
    int passageIndex() const { return passageIndex_; }
    bool isMusicOn() const { return isMusicOn_; }
    bool isVolumeShown() const { return isVolumeShown_; }
    int passageCount() const { return lrcArray_.count(); }

  private:
    void startClock();
    // Before each replaceScene: the clock stops for good.
    void stopClockToLeave();
    // The offset rule as the screen uses it, for a passage.
    int tableOffsetFor(int passage) const;
    // The passage that a progress value stands for: truncated, and kept to the passages
    // that exist.
    int passageFor(float value) const;

    int tickCount_ = 0;
    int passageIndex_ = 0;
    bool isMusicOn_ = true;
    bool isVolumeShown_ = false;
    bool isLeaving_ = false;
    PassageTexts lrcArray_;
};

}  // namespace primer
