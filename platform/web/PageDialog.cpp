#include "platform/web/PageDialog.h"

#include <emscripten.h>

namespace web {

namespace {

// The page script draws the dialog (web/page.js); without it, nothing is shown.
// clang-format off
EM_JS(void, primer_dialog_show, (const char* title, const char* text), {
    if (window.primerPage) window.primerPage.showDialog(UTF8ToString(title), UTF8ToString(text));
});
// clang-format on

// clang-format off
EM_JS(int, primer_dialog_open, (),
      { return window.primerPage && window.primerPage.dialogOpen() ? 1 : 0; });

EM_JS(void, primer_dialog_touch, (int ended, double x, double y), {
    if (window.primerPage) window.primerPage.dialogTouch(!!ended, x, y);
});
// clang-format on

}  // namespace

void PageDialog::show(const std::string& text, const std::string& title) {
    trace_.event("messagebox", title + " | " + text);
    primer_dialog_show(title.c_str(), text.c_str());
}

bool PageDialog::isOpen() const {
    return primer_dialog_open() != 0;
}

void PageDialog::touch(bool ended, engine::Vec2 p) {
    primer_dialog_touch(ended ? 1 : 0, double(p.x), double(p.y));
}

}  // namespace web
