// The asset list against the code: every screen and scene layer runs headless on the demo
// pack, behind services that note each file and font the engine is asked for.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/design/AssetList.h"
#include "app/shell/EveryScreen.h"
#include "app/shell/Launcher.h"
#include "engine/assets/DirectoryAssets.h"
#include "engine/core/Engine.h"
#include "engine/store/FileSettings.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/HeadlessTextRenderer.h"
#include "platform/headless/PngHeaderLoader.h"
#include "platform/headless/TraceWriter.h"
#include "screens/chapters/LevelView.h"
#include "screens/home/Home.h"
#include "screens/reading/JingDu.h"

using primer::AssetList;

namespace {

// Who asked for what: names by the screen or scene that was being built or run.
using Requests = std::map<std::string, std::set<std::string>>;

class RecordingAssets : public engine::AssetFiles {
  public:
    RecordingAssets(const engine::AssetFiles& inner, Requests& requests, std::string& user)
        : inner_(inner), requests_(requests), user_(user) {}
    std::optional<std::string> fullPath(const std::string& name) const override {
        requests_[user_].insert(name);
        return inner_.fullPath(name);
    }
    [[nodiscard]] std::optional<std::string> readFile(const std::string& name) const override {
        requests_[user_].insert(name);
        return inner_.readFile(name);
    }
    bool exists(const std::string& name) const override {
        requests_[user_].insert(name);
        return inner_.exists(name);
    }

  private:
    const engine::AssetFiles& inner_;
    Requests& requests_;
    const std::string& user_;
};

class RecordingText : public engine::TextRenderer {
  public:
    RecordingText(Requests& requests, std::string& user) : requests_(requests), user_(user) {}
    engine::RefPtr<engine::Texture> render(const std::string& text,
                                           const engine::TextStyle& style) override {
        requests_[user_].insert(style.font);
        return inner_.render(text, style);
    }

  private:
    headless::HeadlessTextRenderer inner_;
    Requests& requests_;
    const std::string& user_;
};

// The headless services with the two recorders in front of the assets and the text.
class RecordingApp {
  public:
    RecordingApp()
        : folder_({PRIMER_TEST_ASSETS}),
          assets_(folder_, requests_, user_),
          text_(requests_, user_),
          log_(trace_),
          audio_(assets_, log_),
          settings_("", log_, trace_),
          random_(1),
          messageBox_(trace_),
          host_(trace_),
          services_{renderer_, images_, text_,       audio_, settings_, assets_,
                    log_,      random_, messageBox_, host_,  trace_},
          engine_(services_),
          launcher_(engine_) {}

    // Launches at 1024x768 (the home screen is the first scene) and runs it a while.
    void launch() {
        user_ = "Home";
        launcher_.rendererInit(1024, 768);
        seconds(10);
    }
    // Builds a screen or scene as `user`, shows it without a fade and runs it, with some
    // input for what only a touch asks for.
    void show(const std::string& user,
              const std::function<engine::RefPtr<engine::Scene>(engine::Engine&)>& make,
              const std::function<void(RecordingApp&)>& input = {}) {
        user_ = user;
        // Files are asked for once and then cached: a fresh cache lets each screen ask.
        engine_.textures().clear();
        engine_.director().replaceScene(make(engine_), 0);
        seconds(3);
        if (input) input(*this);
        seconds(3);
    }
    // A tap on every point of a grid over the whole surface.
    void tapAll() {
        for (float y = 16; y < 768; y += 48)
            for (float x = 16; x < 1024; x += 48) {
                engine_.director().touchesBegan({{0, {x, y}}});
                frame();
                engine_.director().touchesEnded({{0, {x, y}}});
                frame();
            }
    }
    // A touch that goes down at a view point and is cancelled: no tap.
    void press(float x, float y) {
        engine_.director().touchesBegan({{0, {x, y}}});
        frame();
        engine_.director().touchesCancelled({{0, {x, y}}});
        frame();
    }

    engine::Engine& engine() { return engine_; }
    const Requests& requests() const { return requests_; }

  private:
    void frame() {
        trace_.setFrame(trace_.frame() + 1);
        engine_.director().mainLoop(float(engine_.director().animationInterval()));
    }
    void seconds(int s) {
        for (int i = 0; i < s * 60; ++i) frame();
    }

    Requests requests_;
    std::string user_;
    headless::TraceWriter trace_;
    engine::DirectoryAssets folder_;
    RecordingAssets assets_;
    RecordingText text_;
    headless::TraceLog log_;
    headless::HeadlessRenderer renderer_;
    headless::PngHeaderLoader images_;
    headless::HeadlessAudio audio_;
    engine::FileSettings settings_;
    headless::SeededRandom random_;
    headless::HeadlessMessageBox messageBox_;
    headless::HeadlessJavaHost host_;
    engine::Services services_;
    engine::Engine engine_;
    primer::Launcher launcher_;
};

const Requests& everyScreenAndScene() {
    static const Requests requests = [] {
        RecordingApp app;
        app.launch();
        for (const auto& [name, make] : primer::everyScreen()) {
            if (name == primer::Home::kSceneName) continue;  // the launch showed it
            if (name == primer::LevelView::kSceneName) {
                // Pressing the first chapter button lights it up.
                app.show(name, make, [](RecordingApp& a) { a.press(120, 768 - 483); });
            } else if (name == primer::JingDu::kSceneName) {
                // Each passage once, so that every recording the screen names is asked for.
                for (int i = 0; i < 45; ++i) {
                    app.engine().settings().setInt("SELECTINGDEX", i);
                    app.show(name, make);
                }
            } else if (name.starts_with("SampleLayer")) {
                app.show(name, make, &RecordingApp::tapAll);
            } else {
                app.show(name, make);
            }
        }
        return app.requests();
    }();
    return requests;
}

// The intensive-reading screen builds scene layers behind its text: what they ask for is
// theirs.
bool listedFor(const AssetList::Asset& entry, const std::string& user) {
    for (const std::string& u : entry.users)
        if (u == user || (user == "JingDu" && u.starts_with("SampleLayer"))) return true;
    return false;
}

}  // namespace

// A file a screen asks for that the list lacks would pass --check-assets and still be
// missing on screen; a name under the wrong screen sends the team to the wrong place.
TEST(AssetList, NamesEveryFileEachScreenAndSceneAsksFor) {
    int asked = 0;
    for (const auto& [user, names] : everyScreenAndScene())
        for (const std::string& name : names) {
            ++asked;
            const AssetList::Asset* entry = AssetList::find(name);
            ASSERT_NE(entry, nullptr) << user << " asks for " << name;
            EXPECT_TRUE(listedFor(*entry, user))
                << user << " asks for " << name << ", listed for " << AssetList::usersText(*entry);
        }
    EXPECT_GT(asked, 150);
}

// A listed file that no screen asks for any more would fail a complete pack.
TEST(AssetList, EveryListedFileIsAskedForByAScreenThatItNames) {
    const Requests& requests = everyScreenAndScene();
    for (const AssetList::Asset& a : AssetList::all()) {
        bool asked = false;
        for (const std::string& user : a.users)
            if (auto it = requests.find(user); it != requests.end() && it->second.count(a.name))
                asked = true;
        EXPECT_TRUE(asked) << a.name << " is listed for " << AssetList::usersText(a)
                           << ", which never ask for it";
    }
}
