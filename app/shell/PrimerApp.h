#pragma once

#include <functional>

#include "engine/services/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace primer {

// The app's lifecycle: launch stores the scale factors and opens the home screen;
// background pauses everything, foreground resumes the engine and the music.
// It also hears the host's own calls (HostCommands.h): an end of a recording or a playback
// is traced as one "voice" line, whatever the running screen makes of it; anything else the
// host posts is logged and dropped.
class PrimerApp : public engine::Application, public engine::HostCallDelegate {
  public:
    // Builds the scene that launch opens instead of the home screen (the driver's
    // `--scene N`); a null result falls back to the home screen.
    using SceneFactory = std::function<engine::RefPtr<engine::Scene>(engine::Engine&)>;

    explicit PrimerApp(engine::Engine& engine, SceneFactory firstScene = {})
        : engine_(engine), firstScene_(std::move(firstScene)) {}
    ~PrimerApp() override;
    PrimerApp(const PrimerApp&) = delete;
    PrimerApp& operator=(const PrimerApp&) = delete;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void hostCalled(const engine::HostCall& call) override;

  private:
    engine::Engine& engine_;
    SceneFactory firstScene_;
};

}  // namespace primer
