#pragma once

#include "app/shell/EveryScreen.h"

namespace benchsupport {

// What a benchmark over every screen and scene layer opens, by its place in
// primer::everyScreen(): 0 to 3 the home screen, the chapter map, the read-through and the
// reading screen, then the scene layers.
constexpr int kEveryScreen = primer::kEveryScreen;
inline primer::PrimerApp::SceneFactory screenNumber(int index) {
    return primer::everyScreen().at(std::size_t(index)).make;
}

}  // namespace benchsupport
