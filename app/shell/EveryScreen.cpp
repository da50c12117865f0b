/*
 * Builds the list of name and factory pairs on the first call and returns the same list
 * afterwards. No scene is made until a caller runs an entry's factory.
 */
#include "app/shell/EveryScreen.h"

#include <iterator>

#include "scenes/SceneRegistry.h"
#include "screens/chapters/LevelView.h"
#include "screens/home/Home.h"
#include "screens/reading/JingDu.h"
#include "screens/reading/TongDu.h"

namespace primer {

const std::vector<ShownScreen>& everyScreen() {
    static const std::vector<ShownScreen> all = [] {
        const ShownScreen screens[] = {
            {Home::kSceneName, Home::scene},
            {LevelView::kSceneName, LevelView::scene},
            {TongDu::kSceneName, TongDu::scene},
            {JingDu::kSceneName, JingDu::scene},
        };
        std::vector<ShownScreen> list(std::begin(screens), std::end(screens));
        // Each factory captures its own copy of n, because it runs long after the loop has ended.
        for (int n = 1; n <= PrimerNumbers::kSceneLayers; ++n)
            list.push_back({sceneLayerName(n),
                            [n](engine::Engine& e) { return createSceneLayerScene(e, n); }});
        return list;
    }();
    return all;
}

}  // namespace primer
