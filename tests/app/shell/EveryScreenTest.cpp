#include <gtest/gtest.h>

#include <set>

#include "app/shell/EveryScreen.h"
#include "tests/screens/AppFixture.h"

namespace {

// The table that benchmarks, the soak and the asset list's check walk: each entry builds
// the scene it is named after, no name twice, the screens first and then every scene layer
// of the registry in its order (benchmarks number them so).
TEST(EveryScreen, EachEntryBuildsTheSceneItNamesOnce) {
    screentest::AppFixture app;
    app.launch(1024, 768);
    const auto& all = primer::everyScreen();
    constexpr int layers = primer::PrimerNumbers::kSceneLayers;
    ASSERT_GT(all.size(), std::size_t(layers));
    std::set<std::string> names;
    for (const auto& [name, make] : all) {
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        app.show(make(app.engine()));
        EXPECT_EQ(app.sceneName(), name);
    }
    const std::size_t screens = all.size() - std::size_t(layers);
    for (int n = 1; n <= layers; ++n)
        EXPECT_EQ(all[screens + std::size_t(n) - 1].name, "SampleLayer" + std::to_string(n));
    EXPECT_EQ(all.front().name, "Home");
}

}  // namespace
