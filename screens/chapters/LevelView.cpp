/*
 * Builds a two-page map of chapter buttons and turns touches, wheel notches and menu clicks into
 * page turns or scene changes. init lays out the decorations and the menu, then has
 * getContainLayer fill the container that the scroll view moves. The touch handlers shift that
 * view's offset themselves and pass touches to sendTouchMessage, which picks a target and comes
 * back through touchEventAction. currentPage_ is the shared state: adjustScrollView changes it,
 * and the resting offset and the lit dot follow from it.
 */
#include "screens/chapters/LevelView.h"

#include <cmath>

#include "app/design/AppSettings.h"
#include "engine/actions/Actions.h"
#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "screens/home/Home.h"
#include "screens/reading/JingDu.h"
#include "screens/reading/TongDu.h"

namespace primer {

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {
constexpr const char* kBoySound = "list_boy.ogg";
constexpr const char* kTeacherSound = "list_teacher.ogg";
constexpr const char* kActiveDot = "4_point_1.png";
constexpr const char* kInactiveDot = "4_point_2.png";
constexpr float kDotSize = 10;  // only this corner of each dot image is shown
constexpr float kPageTurnSeconds = 0.2f;

// Image buttons, by tag.
constexpr int kBackTag = 1;
constexpr int kTeacherTag = 2;
constexpr int kBoyTag = 3;
constexpr int kReadThroughTag = 4;
}  // namespace

const std::array<const char*, LevelView::kChapterCount> LevelView::kChapterNames = {
    "一东", "二冬", "三江",   "四支",   "五微",   "六鱼",   "七虞",  "八奇",
    "九佳", "十灰", "十一真", "十二文", "十三元", "十四寒", "十五删"};

// A chapter runs up to the entry after it: index 3 starts at passage 8 and index 4 at 12, so index
// 3 has 8 to 11.
const std::array<int, LevelView::kChapterCount> LevelView::kFirstPassage = {
    0, 3, 6, 8, 12, 15, 18, 22, 25, 29, 32, 35, 38, 40, 43};

LevelView::LevelView(engine::Engine& engine) : ScreenOf(engine), LsTouchEvent(*this, engine.log()) {
    // The click twice: kept as it is, the trace of every visit shows both preloads.
    for (const char* effect : {kClickSound, kBoySound, kTeacherSound, kClickSound})
        engine.audio().preloadEffect(effect);
}

LevelView::~LevelView() = default;

bool LevelView::init() {
    bool ok = Screen::init();
    if (ok) {
        engine::Engine& e = engine();
        const DesignSpace ds = design();

        addBackdrop();

        // The frames must be registered before the dots below are created, since both they and
        // showDot look them up by file name.
        for (const char* name : {kActiveDot, kInactiveDot}) {
            auto texture = e.textures().get(name);
            engine::Rect region = texture ? engine::Rect(0, 0, kDotSize, kDotSize) : engine::Rect();
            e.spriteFrames().add(name, engine::makeRef<engine::SpriteFrame>(texture, region, name));
        }
        const Vec2 origin = e.director().visibleOrigin();
        const float visibleWidth = e.director().visibleSize().width;
        for (int i = 0; i < 2; ++i) {
            auto dot = Sprite::createWithSpriteFrameName(e, kInactiveDot);
            // The last term is -w for dot 0 and 0 for dot 1. With w 10 and a visible width of 1024
            // the x values are origin + 497 and origin + 507.
            float w = dot->contentSize().width;
            dot->setPosition(origin.x + 10 + (visibleWidth - 3 * w) / 2 + w * float(i - 1),
                             origin.y + 10);
            // The tag is the page number, which is how showDot finds the dot.
            addChild(dot, 1, i);
        }
        showDot(currentPage_, kActiveDot);

        addSpriteObject("dong_5-1.png", {-64.575f, 423.7f});
        addSpriteObject("dong_5-1.png", {754.9f, 480.925f});
        addSpriteObject("dong_6-1.png", {465.55f, 630.45f});
        addSpriteObject("dong_25-1.png", {779.9f, 260.9f});
        addShuGuan("dong_24-1.png", {779.9f, 250.9f}, -30);
        addShuGuan("dong_24-1.png", {976.075f, 224.3f}, 30);
        addShuGuan("dong_24-1.png", {889.95f, 292.475f}, 0);
        addSpriteObject("dong_23-1.png", {-31.8f, 308.025f});
        addSpriteObject("dong_22-1.png", {-169.85f, 126.625f});
        addSpriteObject("dong_21-1.png", {299.75f, 93.225f});
        addSpriteObject("dong_20-1.png", {15.575f, 725.525f});

        struct Button {
            int tag;
            const char *normal, *pressed;
            Vec2 point;
        };
        const Button buttons[] = {
            {kBackTag, "btn_plag_4-1.png", "btn_plag_4-2.png", {22.275f, 746.4f}},
            {kTeacherTag, "dong_26-1.png", "dong_26-2.png", {608.975f, 458.825f}},
            {kBoyTag, "dong_28-1.png", "dong_28-2.png", {785.55f, 220.825f}},
            {kReadThroughTag, "btn_plag_30_1.png", "btn_plag_30_2.png", {746.375f, 591.425f}},
        };
        auto menu = menuAtOrigin();
        for (const Button& b : buttons) {
            auto item = engine::MenuItemImage::create(
                e, b.normal, b.pressed, [this](engine::MenuItem* i) { menuCallBack(i); });
            // Only the back button sits in a top corner.
            if (b.tag == kBackTag)
                ds.placeCornerButton(*item, b.point);
            else
                ds.placeCorner(*item, b.point);
            menu->addChild(item, 0, b.tag);
        }
        addChild(menu, 0);

        // getContainLayer also sets pageCount_. Until it has run the count is 0 and
        // adjustScrollView can't leave page 0.
        auto view = engine::ScrollView::create(e, contentSize(), getContainLayer());
        view->setTouchEnabled(false);
        setScrollView(view);
        addChild(view, 0);

        e.log().printf("level view ...");

        // Ahead of ordinary layers but after the menu, which keeps touches on its buttons.
        setTouchMode(TouchMode::OneByOne);
        setTouchPriority(0);
        setSwallowsTouches(true);
        setTouchEnabled(true);
        setWheelEnabled(true);
    }
    setKeypadEnabled(true);
    return ok;
}

RefPtr<engine::Layer> LevelView::getContainLayer() {
    // A getter that sets the page count and logs it: kept as it is, init and the paging
    // rely on it and the trace shows the line.
    pageCount_ = 2;
    engine().log().printf("关卡数：%d, 页数：%d", kChapterCount, pageCount_);
    auto container = engine::Layer::create(engine());
    container->setPosition(0, 0);
    const DesignSpace ds = design();
    for (int i = 0; i < kChapterCount; ++i) {
        auto target = getSpriteByLevel(i);
        // A page holds two rows of four. Index 13 gives page 1, column 1 and row 5 / 4 = 1, hence
        // design x 1024 + 120 + 134 = 1278 and y 483 - 150 = 333. Taking the column from i alone
        // works because kChaptersPerPage is a multiple of 4.
        int page = i / kChaptersPerPage, column = i % 4, row = (i % kChaptersPerPage) / 4;
        target->setPosition(ds.point(1024.0f * float(page) + 120 + 134.0f * float(column),
                                     483 - 150.0f * float(row)));
        container->addChild(target, 2, i);
    }
    container->setContentSize({float(pageCount_) * 1024, 1024});
    return container;
}

// Makes one chapter button and registers it with the chapter index as its event id, the number
// touchEventAction reads back. Each call adds a further entry, so building the container twice
// would register two sets of targets. A chapter outside the name table makes at() throw.
RefPtr<LsTouch> LevelView::getSpriteByLevel(int chapter) {
    engine::Engine& e = engine();
    auto button = Sprite::create(e, "btn_plag_20-1.png");
    engine::Size s = button->contentSize();
    auto label = engine::Label::create(e, kChapterNames.at(std::size_t(chapter)), "HiraKakuProN-W3",
                                       28, {}, {0, 0, 0});
    label->setPosition(s.width / 2, s.height / 2);
    button->addChild(label);
    design().applyScale(*button);
    auto target = LsTouch::create(e.log());
    target->setDisplay(button);
    addLsTouch(target, chapter);
    return target;
}

void LevelView::addShuGuan(const std::string& image, Vec2 point, float degrees) {
    auto sprite = Sprite::create(engine(), image);
    const DesignSpace ds = design();
    engine::Size s = sprite->contentSize();
    // The point names the corner but the position is that of the middle, so half the size is
    // added: a 40 by 100 image at (779.9, 250.9) goes to (799.9, 300.9) in design units.
    sprite->setPosition(ds.point(point.x + s.width / 2, point.y + s.height / 2));
    ds.applyScale(*sprite);
    sprite->runAction(engine::RotateTo::create(0, degrees));
    addChild(sprite, 0);
}

void LevelView::showDot(int page, const char* frame) {
    if (auto* dot = dynamic_cast<Sprite*>(getChildByTag(page)))
        dot->setDisplayFrame(engine().spriteFrames().get(frame));
}

// Just the sign counts: -80 and -1 both go one page on, and 0 keeps the page and slides the view
// back to it. The old dot is dimmed before the index changes and the new one lit after, so a turn
// refused at either end relights the same dot.
void LevelView::adjustScrollView(float distance) {
    showDot(currentPage_, kInactiveDot);
    if (distance < 0) ++currentPage_;
    if (distance > 0) --currentPage_;
    // At page 0 a drag to the right gives -1, brought back to 0. The inner max keeps the upper
    // bound from being -1 when there are no pages, as clamp needs low <= high.
    currentPage_ = std::clamp(currentPage_, 0, std::max(pageCount_ - 1, 0));
    if (scrollView_) scrollView_->setContentOffsetInDuration(pageOffset(), kPageTurnSeconds);
    showDot(currentPage_, kActiveDot);
    engine().log().printf("current page index: %d", currentPage_);
}

void LevelView::setScrollView(RefPtr<engine::ScrollView> view) {
    if (view == scrollView_) return;
    scrollView_ = std::move(view);
}

Vec2 LevelView::pageOffset() const {
    return {-engine().director().winSize().width * float(currentPage_), 0};
}

bool LevelView::touchBegan(engine::Touch& touch) {
    engine().log().printf("touch begin.");
    // A touch that lands while the page still slides ends the slide on its page first:
    // the first move would stop it wherever it was, and a tap would leave the map there,
    // between two pages.
    if (scrollView_ && scrollView_->isSliding()) scrollView_->setContentOffset(pageOffset());
    touchBeganPos_ = touch.location;
    // Read after any slide has been ended above, so a drag starts from the page's resting offset.
    beganOffset_ = scrollView_ ? scrollView_->contentOffset() : Vec2();
    sendTouchMessage(touch, kTouchBegan);
    return true;
}

// Works from where the touch began, not from the last move, so no error builds up: a start offset
// of -1024 and a finger 100 to the left give -1124.
void LevelView::touchMoved(engine::Touch& touch) {
    // The chapters follow the finger across only.
    if (scrollView_)
        scrollView_->setContentOffset({beganOffset_.x + (touch.location.x - touchBeganPos_.x), 0});
}

// Sorts the gesture by its total travel. 2 across and 1 up is a tap; 30 across slides back to the
// same page; -80 turns to the next. kTouchEnded follows in each case and clears the highlight
// through touchEventAction.
void LevelView::touchEnded(engine::Touch& touch) {
    float dx = touch.location.x - touchBeganPos_.x;
    float dy = touch.location.y - touchBeganPos_.y;
    if (std::fabs(dx) < kTapSlop && std::fabs(dy) < kTapSlop)
        sendTouchMessage(touch, kTap);
    else
        adjustScrollView(std::fabs(dx) > kPageDrag ? dx : 0);
    sendTouchMessage(touch, kTouchEnded);
}

void LevelView::touchCancelled(engine::Touch&) {
    adjustScrollView(0);
}

// The target is null when nothing was hit. The old highlight goes first whatever the type, so
// there is at most one, and kTouchEnded needs no branch of its own.
void LevelView::touchEventAction(LsTouch* target, int type) {
    engine::Engine& e = engine();
    if (target) e.log().printf("touch event action id: %d  type: %d", target->getEventId(), type);
    engine::Node* container = scrollView_ ? scrollView_->container() : nullptr;
    if (container) container->removeChildByTag(kHighlightTag);
    if (type == kTouchBegan && target && container) {
        // Drawn beneath the chapter buttons (z 2).
        auto highlight = Sprite::create(e, "btn_plag_20-2.png");
        design().applyScale(*highlight);
        highlight->runAction(engine::ScaleBy::create(0, 0.1f, 0.1f));
        highlight->setPosition(target->position());
        container->addChild(highlight, 1, kHighlightTag);
    }
    if (type == kTap && target) {
        int chapter = target->getEventId();
        if (chapter < 0 || chapter >= kChapterCount) {
            e.log().printf("no chapter with event id %d", chapter);
            return;
        }
        e.audio().playEffect(kClickSound);
        // JingDu's constructor reads this setting, so it has to be written before the scene is
        // asked for. Chapter index 4 stores passage 12.
        settings().setSelectedPassage(kFirstPassage[std::size_t(chapter)]);
        e.director().replaceScene([&e] { return JingDu::scene(e); }, 1.0f);
    }
}

void LevelView::menuCallBack(engine::MenuItem* item) {
    if (!item) return;
    engine::Engine& e = engine();
    switch (item->tag()) {
        case kBackTag:
            playButtonSound(kClickSound);
            e.director().replaceScene([&e] { return Home::scene(e); }, 0.75f);
            break;
        case kTeacherTag:
            playButtonSound(kTeacherSound);
            break;
        case kBoyTag:
            playButtonSound(kBoySound);
            break;
        case kReadThroughTag:
            playButtonSound(kClickSound);
            e.director().replaceScene([&e] { return TongDu::scene(e); }, 0.75f);
            break;
        default:
            break;
    }
}

bool LevelView::wheelTurned(engine::Vec2, engine::Vec2 notches) {
    // adjustScrollView reads a drag: to the left (negative) is the next page.
    float drag = notches.x != 0 ? -notches.x : notches.y;
    if (drag == 0) return false;
    adjustScrollView(drag);
    return true;
}

void LevelView::keyBackClicked() {
    // No sound here, unlike the back button.
    engine::Engine& e = engine();
    e.director().replaceScene([&e] { return Home::scene(e); }, 0.75f);
}

}  // namespace primer
