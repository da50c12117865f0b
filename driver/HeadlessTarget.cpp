#include "driver/HeadlessTarget.h"

namespace driver {

bool HeadlessTarget::screenshot(const std::string&, std::string& why) {
    // Nothing is drawn to pixels here; the run goes on so one script serves both backends.
    why = "screenshot needs the desktop backend";
    platform_.log().write(why);
    return false;
}

}  // namespace driver
