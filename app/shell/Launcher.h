#pragma once

#include <memory>

#include "app/shell/PrimerApp.h"

namespace primer {

// What the platform's renderer calls once it has a drawing surface. The first call sets
// the surface size, creates the application and runs it; the host calls again whenever
// it recreates its surface, and those calls change nothing.
class Launcher {
  public:
    explicit Launcher(engine::Engine& engine) : engine_(engine) {}

    void rendererInit(int width, int height);
    // Set before the first rendererInit: the scene that launch opens instead of the home
    // screen.
    void setFirstScene(PrimerApp::SceneFactory factory) { firstScene_ = std::move(factory); }
    PrimerApp* application() const { return app_.get(); }

  private:
    engine::Engine& engine_;
    std::unique_ptr<PrimerApp> app_;
    PrimerApp::SceneFactory firstScene_;
};

}  // namespace primer
