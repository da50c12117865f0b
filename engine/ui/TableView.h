#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableRow.h"

namespace engine {

class TableView;

// What a table shows. Every row has the same size.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual int rowCount(TableView& table) = 0;
    virtual Size rowSize(TableView& table) = 0;
    // The row for `index`: table.dequeueRow() when it gives one, filled for the index,
    // else a new row. Never null.
    virtual RefPtr<TableRow> rowAt(TableView& table, int index) = 0;
};

// What a table reports, besides each scroll (ScrollViewDelegate::scrolled).
class TableViewDelegate : public ScrollViewDelegate {
  public:
    // The finger lifted on the row without having dragged.
    virtual void rowTouched(TableView&, TableRow&) {}
    // The finger went down on the row.
    virtual void rowHighlighted(TableView&, TableRow&) {}
    // The touch that highlighted the row turned into a drag, ended or was cancelled.
    virtual void rowUnhighlighted(TableView&, TableRow&) {}
};

// A vertical list of equal rows in a scroll view, made on demand: only the rows that
// touch the window exist (one that just reaches its edge counts, so the row entering is
// there before it shows), each a child of the container at its place; a row that leaves
// goes to the reuse queue. Rows are laid out again on every change of the offset: by
// code, by a finger, during a slide or a spring-back. An offset set by code is taken as
// given (bouncing is on); content size = row count times the row's size.
//
// A touch that goes down on a row highlights it; the row is unhighlighted when the touch
// turns into a drag (ScrollView::kDragSlop), ends or is cancelled, and a touch that ends
// without having dragged then touches the row.
//
// Data source and delegate are not owned; each must outlive the table or be taken away
// first (null for none). Re-entrancy: the data source is asked for rows while the table
// lays them out and must not change the offset from there; the delegate may (a scroll
// from `scrolled` lays the rows out again once the running layout is over), and may
// replace the scene from any of its calls.
class TableView : public ScrollView {
  public:
    // Row 0 at the top of the content (TopDown) or at its bottom (BottomUp).
    enum class FillOrder { TopDown, BottomUp };

    // Asks the data source for the row count and size; makes no row yet (reloadData).
    static RefPtr<TableView> create(Engine& engine, TableViewDataSource* dataSource, Size viewSize);
    TableView(Engine& engine, TableViewDataSource* dataSource, Size viewSize);
    [[nodiscard]] bool init() override;

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    // Also the scroll view's delegate.
    void setTableDelegate(TableViewDelegate* delegate);
    TableViewDelegate* tableDelegate() const { return tableDelegate_; }
    void setFillOrder(FillOrder order);
    FillOrder fillOrder() const { return fillOrder_; }

    // Asks the data source afresh: every row goes to the reuse queue, the content size
    // follows the count, and the rows in the window are made again.
    void reloadData();
    // A row from the reuse queue, or null when it is empty.
    RefPtr<TableRow> dequeueRow();

    // The existing row for `index`, or null.
    TableRow* rowAtIndex(int index) const;
    // Index of the row under a point in world (GL) coordinates, or TableRow::kNoIndex.
    int indexAt(Vec2 world) const;
    std::size_t rowsInUse() const { return rows_.size(); }
    std::size_t rowsQueued() const { return queue_.size(); }
    int rowCount() const { return rowCount_; }
    Size rowSize() const { return rowSize_; }
    // Where row `index` sits in the container (its lower-left corner).
    Vec2 rowOrigin(int index) const;

    bool touchBegan(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void touchCancelled(Touch& touch) override;
    void onExit() override;

  protected:
    void scrolled() override;
    void dragStarted() override;

  private:
    void measure();
    void layoutRows();
    void enqueue(RefPtr<TableRow> row);
    void unhighlight();

    TableViewDataSource* dataSource_;
    TableViewDelegate* tableDelegate_ = nullptr;
    FillOrder fillOrder_ = FillOrder::BottomUp;
    int rowCount_ = 0;
    Size rowSize_;
    std::vector<RefPtr<TableRow>> rows_;  // in use, any order
    std::vector<RefPtr<TableRow>> queue_;
    bool layingOut_ = false;
    bool layoutAgain_ = false;
    RefPtr<TableRow> highlighted_;
    int highlightTouch_ = 0;
};

}  // namespace engine
