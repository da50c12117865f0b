#pragma once

#include "app/shell/PrimerApp.h"
#include "scenes/SceneRegistry.h"
#include "screens/chapters/LevelView.h"
#include "screens/home/Home.h"
#include "screens/reading/JingDu.h"
#include "screens/reading/TongDu.h"

namespace benchsupport {

// What a benchmark over every screen and scene layer opens: 0 to 3 the home screen, the
// chapter map, the read-through and the reading screen, then scene layers 1 to 10.
constexpr int kEveryScreen = 14;
inline primer::PrimerApp::SceneFactory screenNumber(int index) {
    switch (index) {
        case 0:
            return primer::Home::scene;
        case 1:
            return primer::LevelView::scene;
        case 2:
            return primer::TongDu::scene;
        case 3:
            return primer::JingDu::scene;
        default:
            return [n = index - 3](engine::Engine& e) {
                return primer::scenes::createSceneLayerScene(e, n);
            };
    }
}

}  // namespace benchsupport
