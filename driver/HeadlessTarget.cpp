#include "driver/HeadlessTarget.h"

namespace driver {

std::string HeadlessTarget::screenshot(const std::string&) {
    // Nothing is drawn to pixels here; the run goes on so one script serves both backends.
    static constexpr const char* kWhy = "screenshot needs the desktop backend";
    platform_.log().write(kWhy);
    return kWhy;
}

}  // namespace driver
