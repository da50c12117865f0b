#pragma once

#include "engine/Application.h"
#include "engine/Engine.h"

namespace primer {

// The app's lifecycle: launch stores the scale factors and opens the home screen;
// background pauses everything, foreground resumes the engine and the music.
class PrimerApp : public engine::Application {
  public:
    explicit PrimerApp(engine::Engine& engine) : engine_(engine) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

  private:
    engine::Engine& engine_;
};

}  // namespace primer
