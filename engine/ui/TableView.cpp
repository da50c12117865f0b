/*
 * Shows a long list while keeping rows attached for the slots that touch the window. measure()
 * sizes the container for the whole list, and each offset change reaches layoutRows() through
 * scrolled(), which queues rows that have left and asks the data source for those now due. Slots
 * count up from the container's bottom, indexes are the data source's numbers, and the fill order
 * maps between them. Touches build on ScrollView's dragging and add one highlighted row, which a
 * drag gives up.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A whole number of slots held to [lo, hi] before it becomes an int, so that an offset
// set however far off (or not a number) converts safely; NaN gives lo.
int saturated(float slots, int lo, int hi) {
    // Written as a negated test because comparisons with NaN are false, which sends NaN to lo.
    if (!(slots > float(lo))) return lo;
    if (slots >= float(hi)) return hi;
    return int(slots);
}
}  // namespace

RefPtr<TableView> TableView::create(Engine& engine, TableViewDataSource* dataSource,
                                    Size viewSize) {
    auto table = makeRef<TableView>(engine, dataSource, viewSize);
    return table->init() ? table : nullptr;
}

TableView::TableView(Engine& engine, TableViewDataSource* dataSource, Size viewSize)
    : ScrollView(engine, viewSize, nullptr), dataSource_(dataSource) {}

bool TableView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::Vertical);
    // Only the sizes are read here; rows are first asked for by reloadData() or a change of
    // offset.
    measure();
    return true;
}

void TableView::setTableDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    setDelegate(delegate);
}

void TableView::setFillOrder(FillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    for (auto& row : rows_) row->setPosition(rowOrigin(row->index()));
}

void TableView::measure() {
    rowCount_ = dataSource_ ? std::max(dataSource_->rowCount(*this), 0) : 0;
    rowSize_ = dataSource_ ? dataSource_->rowSize(*this) : Size();
    container()->setContentSize({rowSize_.width, rowSize_.height * float(rowCount_)});
}

void TableView::reloadData() {
    unhighlight();
    while (!rows_.empty()) {
        RefPtr<TableRow> row = std::move(rows_.back());
        rows_.pop_back();
        // Queued before measure() and layoutRows(), so the data source can refill these same rows
        // for the new contents.
        enqueue(std::move(row));
    }
    measure();
    layoutRows();
}

RefPtr<TableRow> TableView::dequeueRow() {
    if (queue_.empty()) return nullptr;
    RefPtr<TableRow> row = std::move(queue_.back());
    queue_.pop_back();
    return row;
}

TableRow* TableView::rowAtIndex(int index) const {
    for (const auto& row : rows_)
        if (row->index() == index) return row.get();
    return nullptr;
}

Vec2 TableView::rowOrigin(int index) const {
    // With 10 rows of height 40 filled top down, index 0 gets slot 9 at y = 360 and index 9 gets
    // slot 0 at y = 0.
    int slot = fillOrder_ == FillOrder::TopDown ? rowCount_ - 1 - index : index;
    return {0, rowSize_.height * float(slot)};
}

int TableView::indexAt(Vec2 world) const {
    if (rowSize_.height <= 0) return TableRow::kNoIndex;
    Vec2 p = container()->convertToNodeSpace(world);
    if (!(p.x >= 0 && p.x <= rowSize_.width && p.y >= 0)) return TableRow::kNoIndex;
    // The upper limit rowCount_ stands for "above the last slot" and is turned away next. With 10
    // rows of height 40, y = 130 gives slot 3, which is index 6 when filled top down.
    int slot = saturated(std::floor(p.y / rowSize_.height), 0, rowCount_);
    if (slot >= rowCount_) return TableRow::kNoIndex;
    return fillOrder_ == FillOrder::TopDown ? rowCount_ - 1 - slot : slot;
}

void TableView::enqueue(RefPtr<TableRow> row) {
    // Must come before index_ is cleared, so that the delegate still sees which row loses its
    // highlight.
    if (row == highlighted_) unhighlight();
    row->removeFromParent();
    row->index_ = TableRow::kNoIndex;
    queue_.push_back(std::move(row));
}

void TableView::layoutRows() {
    // The data source or delegate may scroll during a layout. Such a nested call only requests
    // another pass, which works out the range afresh from the new offset.
    if (layingOut_) {
        layoutAgain_ = true;
        return;
    }
    layingOut_ = true;
    do {
        layoutAgain_ = false;
        // Slots (counted from the container's bottom) that touch the window.
        int first = 0, last = -1;
        if (rowSize_.height > 0 && rowCount_ > 0) {
            float bottom = -contentOffset().y;
            float top = bottom + viewSize().height;
            // With rows of height 40, offset -100 and a window 80 high, bottom is 100 and top is
            // 180: first = ceil(2.5) - 1 = 2 and last = floor(4.5) = 4. The limits let first reach
            // rowCount_ and last reach -1, so a window wholly past either end gives an empty
            // range.
            first =
                std::max(saturated(std::ceil(bottom / rowSize_.height), 0, rowCount_ + 1) - 1, 0);
            last = std::min(saturated(std::floor(top / rowSize_.height), -1, rowCount_),
                            rowCount_ - 1);
        }
        auto slotOf = [this](int index) {
            return fillOrder_ == FillOrder::TopDown ? rowCount_ - 1 - index : index;
        };
        // Departing rows are queued before new ones are requested, so rowAt() can reuse them in
        // the same pass. Going backwards keeps erase() from shifting rows not yet checked.
        for (std::size_t i = rows_.size(); i-- > 0;) {
            int slot = slotOf(rows_[i]->index());
            if (slot >= first && slot <= last) continue;
            RefPtr<TableRow> row = std::move(rows_[i]);
            rows_.erase(rows_.begin() + std::ptrdiff_t(i));
            enqueue(std::move(row));
        }
        for (int slot = first; slot <= last && dataSource_; ++slot) {
            int index = slotOf(slot);
            if (rowAtIndex(index)) continue;
            RefPtr<TableRow> row = dataSource_->rowAt(*this, index);
            // A null row leaves its slot empty; the next layout that covers the slot asks again.
            if (!row) continue;
            if (row->parent()) row->removeFromParent();
            row->index_ = index;
            row->setAnchorPoint({0, 0});
            row->setPosition(rowOrigin(index));
            container()->addChild(row);
            rows_.push_back(std::move(row));
        }
    } while (layoutAgain_);
    layingOut_ = false;
}

void TableView::scrolled() {
    layoutRows();
}

void TableView::unhighlight() {
    if (!highlighted_) return;
    // Moved out first, so that a nested call finds nothing highlighted and the delegate hears of
    // it once.
    RefPtr<TableRow> row = std::move(highlighted_);
    if (tableDelegate_) tableDelegate_->rowUnhighlighted(*this, *row);
}

bool TableView::touchBegan(Touch& touch) {
    if (!ScrollView::touchBegan(touch)) return false;
    unhighlight();
    // A miss gives kNoIndex, which no attached row carries, so the lookup returns null.
    if (TableRow* row = rowAtIndex(indexAt(touch.location))) {
        highlighted_ = RefPtr<TableRow>(row);
        highlightTouch_ = touch.id;
        if (tableDelegate_) tableDelegate_->rowHighlighted(*this, *row);
    }
    return true;
}

void TableView::dragStarted() {
    unhighlight();
}

void TableView::touchEnded(Touch& touch) {
    RefPtr<TableView> keep(this);
    ScrollView::touchEnded(touch);  // a drag found only now unhighlights the row
    if (!highlighted_ || touch.id != highlightTouch_) return;
    RefPtr<TableRow> row = highlighted_;
    unhighlight();
    // The delegate may have reloaded the table while being told of the unhighlight; the row is
    // then queued without an index and no touch is reported.
    if (tableDelegate_ && row->index() != TableRow::kNoIndex)
        tableDelegate_->rowTouched(*this, *row);
}

void TableView::touchCancelled(Touch& touch) {
    ScrollView::touchCancelled(touch);
    if (touch.id == highlightTouch_) unhighlight();
}

void TableView::onExit() {
    // Reset directly rather than through unhighlight(), so the delegate is not called while the
    // view leaves.
    highlighted_.reset();  // its touch is forgotten with the view
    ScrollView::onExit();
}

}  // namespace engine
