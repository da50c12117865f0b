/*
 * Runs the app's life on the engine: launch stores the settings and opens the first scene, the
 * background and foreground hooks halt and restart the director and the music, and host calls end
 * as a trace event or a log line.
 */
#include "app/shell/PrimerApp.h"

#include "app/design/AppSettings.h"
#include "app/design/AssetList.h"
#include "app/design/HostCommands.h"
#include "screens/home/Home.h"

namespace primer {

PrimerApp::~PrimerApp() {
    // Undoes the add made at launch, so the dispatcher is not left pointing at a destroyed app.
    engine_.director().hostCallDispatcher().remove(this);
}

bool PrimerApp::applicationDidFinishLaunching() {
    auto& director = engine_.director();
    // First of the delegates, so the line comes before whatever a screen does with it.
    director.hostCallDispatcher().add(this, nullptr);
    director.setAnimationInterval(1.0 / 60);
    engine::Size size = director.winSize();
    engine_.log().printf("width:%f height:%f", size.width, size.height);
    AppSettings settings(engine_.settings());
    // Each axis has its own factor: a 2048 x 768 frame stores 2 and 1.
    settings.setScaleFactors(size.width / 1024.0f, size.height / 768.0f);
    settings.setMusicOn(true);
    // An unset factory and one that returns null both lead to the home screen.
    engine::RefPtr<engine::Scene> first = firstScene_ ? firstScene_(engine_) : nullptr;
    // The title screen's pictures are checked side by side while it is built.
    if (!first) engine_.textures().expect(AssetList::imagesOf("Home"));
    director.runWithScene(first ? first : Home::scene(engine_));
    return true;
}

void PrimerApp::applicationDidEnterBackground() {
    engine_.director().pause();
    engine_.audio().pauseMusic();
    // Effects are stopped, not paused, so only the music comes back in the foreground.
    engine_.audio().stopAllEffects();
}

void PrimerApp::applicationWillEnterForeground() {
    engine_.director().resume();
    engine_.audio().resumeMusic();
}

void PrimerApp::hostCalled(const engine::HostCall& call) {
    bool known = call.name == kVoiceEnded &&
                 (call.argument == kVoiceEndedRecord || call.argument == kVoiceEndedPlay);
    if (known)
        engine_.trace().event("voice", "ended " + call.argument);
    else
        engine_.log().printf("host call %s(\"%s\") is not one the app knows: ignored",
                             call.name.c_str(), call.argument.c_str());
}

}  // namespace primer
