#pragma once

#include "app/shell/EveryScreen.h"

namespace benchsupport {

// What a benchmark over every screen and scene layer opens, by its place in
// primer::everyScreen(): from 0 the home screen, the chapter map, the read-through and the
// reading screen, then the scene layers.
inline int everyScreenCount() {
    return int(primer::everyScreen().size());
}
inline primer::PrimerApp::SceneFactory screenNumber(int index) {
    return primer::everyScreen().at(std::size_t(index)).make;
}

}  // namespace benchsupport
