#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/services/TextRenderer.h"
#include "engine/services/Texture.h"
#include "platform/desktop/SdlRenderer.h"

namespace desktop {

// The card a take earns, low in the window for kSeconds: its stars (none to three) and one
// short sentence. It is no dialog: it takes no touches and holds nothing up, and whatever
// overlay it is given (the app's message dialog) is drawn over it. Frame thread only.
class TakeCard : public Overlay {
  public:
    static constexpr double kSeconds = 4;  // how long a card stays

    TakeCard(engine::TextRenderer& text, Overlay* above, std::string font = "sans-serif")
        : text_(text), above_(above), font_(std::move(font)) {}

    // Shows a card, in place of the one up.
    void show(int stars, const std::string& sentence);
    // Counts the card's time down by `dt` seconds; it goes at kSeconds.
    void frame(double dt);

    bool isShown() const { return left_ > 0; }
    int stars() const { return stars_; }
    const std::string& sentence() const { return sentence_; }

    void drawOverlay(engine::Renderer& renderer, engine::Size surface) override;

  private:
    engine::TextRenderer& text_;
    Overlay* above_;
    std::string font_;
    int stars_ = 0;
    std::string sentence_;
    double left_ = 0;
    engine::Size renderedFor_;
    engine::RefPtr<engine::Texture> starsTexture_, sentenceTexture_;
};

}  // namespace desktop
