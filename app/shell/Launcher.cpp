#include "app/shell/Launcher.h"

namespace primer {

void Launcher::rendererInit(int width, int height) {
    auto& director = engine_.director();
    if (director.hasView()) return;
    director.setFrameSize({float(width), float(height)});
    app_ = std::make_unique<PrimerApp>(engine_, firstScene_);
    // Launch writes several settings; they reach the store in one write.
    engine::Settings::Batch batch(engine_.settings());
    app_->run();
}

}  // namespace primer
