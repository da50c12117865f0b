#pragma once

namespace engine {

// The app's lifecycle hooks. The platform calls run() once when it has a surface, and
// the background/foreground hooks as the app is hidden and shown.
class Application {
  public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    bool run() { return applicationDidFinishLaunching(); }
};

}  // namespace engine
