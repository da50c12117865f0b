#pragma once

#include "engine/core/Node.h"

namespace engine {

// One row of a TableView: a plain node that the data source fills with what the row
// shows. The table gives it its index and position; a row that scrolls out of the window
// waits in the table's reuse queue until the data source takes it back for another index.
class TableRow : public Node {
  public:
    static constexpr int kNoIndex = -1;
    static RefPtr<TableRow> create() { return makeRef<TableRow>(); }

    // The row it shows now, or kNoIndex while it waits for reuse.
    int index() const { return index_; }

  private:
    friend class TableView;
    int index_ = kNoIndex;
};

}  // namespace engine
