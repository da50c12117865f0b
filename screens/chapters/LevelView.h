#pragma once

#include <array>
#include <string>

#include "app/design/PrimerNumbers.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "screens/Screen.h"
#include "screens/chapters/LsTouchEvent.h"

namespace primer {

// The chapter map: the 15 rhyme chapters as buttons on two swiped pages over a decorated
// backdrop. A tap on a chapter stores its first passage under SELECTINGDEX and opens the
// intensive-reading screen; image buttons lead home and to the read-through screen, two
// picture buttons play voice clips, and the back key returns home.
//
// The chapter buttons are touch targets inside the scroll view's container; the layer
// drives the scroll view from its own touch handler (the view's own handling is off).
class LevelView : public ScreenOf<LevelView>, public LsTouchEvent {
  public:
    static constexpr const char* kSceneName = "LevelView";
    static constexpr int kChapterCount = PrimerNumbers::kChapters;
    static constexpr int kChaptersPerPage = 8;
    static constexpr int kHighlightTag = 10001;  // in the container
    // Touch types routed through the targets.
    static constexpr int kTouchBegan = 0;
    static constexpr int kTap = 1;
    static constexpr int kTouchEnded = 2;
    // A touch that moves less than this, both ways, is a tap; a drag must go further than
    // kPageDrag to turn the page. Screen pixels, not scaled.
    static constexpr float kTapSlop = 3;
    static constexpr float kPageDrag = 50;

    static const std::array<const char*, kChapterCount> kChapterNames;
    // Chapter index -> passage index of its first passage.
    static const std::array<int, kChapterCount> kFirstPassage;

    // Preloads the effects.
    explicit LevelView(engine::Engine& engine);
    ~LevelView() override;
    [[nodiscard]] bool init() override;

    // The scroll view's container with every chapter button. It also sets the page count
    // and logs it: kept as it is, a getter that does this, since init relies on it.
    engine::RefPtr<engine::Layer> getContainLayer();
    engine::RefPtr<LsTouch> getSpriteByLevel(int chapter);
    // A rotated decoration whose lower-left corner (before rotation) is on the point.
    void addShuGuan(const std::string& image, engine::Vec2 point, float degrees);
    // Turns the page by the sign of the drag (left: next) and scrolls to it.
    void adjustScrollView(float distance);

    void touchEventAction(LsTouch* target, int type) override;
    void menuCallBack(engine::MenuItem* item);

    engine::ScrollView* getScrollView() const { return scrollView_.get(); }
    void setScrollView(engine::RefPtr<engine::ScrollView> view);
    int currentPage() const { return currentPage_; }
    int pageCount() const { return pageCount_; }

    bool touchBegan(engine::Touch& touch) override;
    void touchMoved(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void touchCancelled(engine::Touch& touch) override;
    void keyBackClicked() override;
    // The mouse wheel turns the page as a swipe does: down or to the right, the next one.
    bool wheelTurned(engine::Vec2 location, engine::Vec2 notches) override;

  private:
    void showDot(int page, const char* frame);
    // The content offset that shows currentPage.
    engine::Vec2 pageOffset() const;

    engine::Vec2 touchBeganPos_;
    engine::Vec2 beganOffset_;
    int currentPage_ = 0;
    int pageCount_ = 0;
    engine::RefPtr<engine::ScrollView> scrollView_;
};

}  // namespace primer
