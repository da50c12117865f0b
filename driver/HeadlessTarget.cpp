#include "driver/HeadlessTarget.h"

namespace driver {

void HeadlessTarget::screenshot(const std::string&) {
    // Nothing is drawn to pixels here; the run goes on so one script serves both backends.
    platform_.log().write("screenshot needs the desktop backend");
}

}  // namespace driver
