#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/services/MessageBox.h"
#include "engine/services/Trace.h"

namespace web {

// The message box as a dialog inside the page, over the canvas: the title, the text and a
// button ("知道了") that closes it. While it is up it takes the touches (it lies over the
// canvas), so the app under it gets none; a touch that began before it opened closes
// nothing. Traced as every backend's ("messagebox TITLE | TEXT").
class PageDialog : public engine::MessageBox {
  public:
    explicit PageDialog(engine::Trace& trace) : trace_(trace) {}
    void show(const std::string& text, const std::string& title) override;
    bool isOpen() const;
    // A script's touch at a point of the canvas's drawable (its pixels, origin top left)
    // reaches the dialog as a finger's would: a touch that begins and ends on its button
    // closes it.
    void touch(bool ended, engine::Vec2 drawablePoint);

  private:
    engine::Trace& trace_;
};

}  // namespace web
