#pragma once

#include <string>
#include <vector>

#include "app/design/PrimerNumbers.h"
#include "app/shell/PrimerApp.h"

namespace primer {

// A screen or scene layer by the name of its scene, and how to build it.
struct ShownScreen {
    std::string name;
    PrimerApp::SceneFactory make;
};

// Every screen and scene layer the app shows, each once, for whatever must visit them all
// (benchmarks, the soak, the asset list's check, the pixel comparisons): the screens (the
// home screen, the chapter map, the read-through, the reading screen), then the scene
// registry's layers 1 to PrimerNumbers::kSceneLayers ("SampleLayerN"). A new screen is one
// more entry in EveryScreen.cpp; a new scene layer comes with the registry.
const std::vector<ShownScreen>& everyScreen();

}  // namespace primer
