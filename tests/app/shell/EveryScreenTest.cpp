#include <gtest/gtest.h>

#include <set>

#include "app/shell/EveryScreen.h"
#include "tests/screens/AppFixture.h"

namespace {

// The table that benchmarks, the soak and the asset list's check walk: each entry builds
// the scene it is named after, no name twice, every scene layer of the registry included.
TEST(EveryScreen, EachEntryBuildsTheSceneItNamesOnce) {
    screentest::AppFixture app;
    app.launch(1024, 768);
    const auto& all = primer::everyScreen();
    ASSERT_EQ(all.size(), std::size_t(primer::kEveryScreen));
    std::set<std::string> names;
    for (const auto& [name, make] : all) {
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        app.show(make(app.engine()));
        EXPECT_EQ(app.sceneName(), name);
    }
    for (int n = 1; n <= primer::PrimerNumbers::kSceneLayers; ++n)
        EXPECT_TRUE(names.count("SampleLayer" + std::to_string(n))) << n;
}

}  // namespace
