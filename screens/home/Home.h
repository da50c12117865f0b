#pragma once

#include <string>
#include <vector>

#include "engine/ui/MenuItem.h"
#include "screens/Screen.h"

namespace primer {

// The title screen: backdrop and decorations, looping two-frame animations, the title
// dropping in with a sound, then the start button bouncing in and pulsing. A picture
// button plays a voice clip, a switch pauses and resumes the music, and the bee and the
// ant play their own sounds when touched. The start button leads to the chapter map.
//
// The model screen: its shape (tags, preloads in the constructor, nodes in init, handlers
// by the names they have) is the one a new screen copies.
class Home : public ScreenOf<Home> {
  public:
    static constexpr const char* kSceneName = "Home";
    // Tags of the nodes that handlers find again.
    static constexpr int kPictureButtonTag = 1;  // in the menu
    static constexpr int kTitleTag = 2;
    static constexpr int kStartButtonTag = 3;  // in the menu
    static constexpr int kMenuTag = 4;
    static constexpr int kBeeTag = 5;
    static constexpr int kAntTag = 6;

    // Preloads the music and the effects.
    explicit Home(engine::Engine& engine);
    [[nodiscard]] bool init() override;

    // A sprite looping between two frames, corner-placed at the design point.
    void drawBGObjects(const std::string& first, const std::string& second, engine::Vec2 point,
                       int tag);
    // A still decoration, corner-placed at the design point (addSpriteObject). Kept as it
    // is, name and all, like toggleBoldface and titleCallFuc: the app's handlers are known
    // by these names, so they are not leftovers to tidy away.
    void drawForbiddenSp(const std::string& image, engine::Vec2 point);

    void menuCallback(engine::MenuItem* item);
    // The music switch: flips ISPLAY and pauses or resumes the music.
    void toggleBoldface(engine::MenuItem* item);
    // The title has landed: drop the start button.
    void titleCallFuc();
    // The start button has landed: pulse for ever.
    void playBtnScaleAction();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
};

}  // namespace primer
