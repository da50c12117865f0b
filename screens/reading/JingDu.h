#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/input/HostCallDispatcher.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "screens/Screen.h"
#include "screens/reading/PassageTexts.h"

namespace primer {

// The intensive-reading screen: one passage's text in a scrolling box over a random scene
// layer, its recording, arrows to the previous and the next passage, and two buttons with
// which the Java host records the user's voice and plays it back. The passage to open is
// read from SELECTINGDEX; the arrows change it on this screen only. The back button leads
// to the read-through screen, but only while no recording or playback runs.
//
// Voice state: Idle, Recording (isRecording) or Playing (isPlaying), never both. The record
// button is ignored while playing and the play button while recording; the arrows and the
// back button show a busy message in either. Once the back button has been accepted the
// screen is leaving: the voice buttons and the arrows start nothing more (a second finger in
// the same frame included), so it never fades out with a recording or playback running.
//
// A host that knows may say that a recording or a playback has ended of its own accord
// (HostCommands.h: the take's bound, no microphone, the end of the take). The screen then
// leaves that state as the button's second tap would, flag and pulse, but plays no click,
// stops no sound and sends the host nothing, since the host has stopped already; in any
// other state the news changes nothing. It is heard from onEnter to onExit, at the start of
// a frame (HostCallDispatcher).
class JingDu : public ScreenOf<JingDu>, public engine::HostCallDelegate {
  public:
    static constexpr const char* kSceneName = "JingDu";
    // Tags of the layer's children.
    static constexpr int kPreviousTag = 1;
    static constexpr int kNextTag = 2;
    static constexpr int kTextTag = 3;  // the text viewport; the label is its child kLabelTag
    static constexpr int kRecordTag = 4;
    static constexpr int kPlayTag = 5;
    static constexpr int kSceneLayerTag = 10;
    static constexpr int kLabelTag = 1;
    // The arrows are drawn at this opacity.
    static constexpr std::uint8_t kArrowOpacity = 200;
    // A touch whose end is more than this many screen pixels above or below its start
    // scrolled the text instead of tapping it; horizontal travel does not count.
    static constexpr float kTextTapTravel = 50;
    // The passage's label: its font, its size in pixels (not scaled) and its box in design
    // units; what does not fit the box is cut off.
    static constexpr const char* kFont = "fzkt.TTF";
    static constexpr float kFontSize = 25;
    static constexpr engine::Size kLabelBox{650, 600};
    // That label's style at 1024x768, as the asset check measures a passage against it.
    static engine::TextStyle labelStyle() {
        engine::TextStyle style;
        style.font = kFont;
        style.fontSize = kFontSize;
        style.box = kLabelBox;
        return style;
    }
    static constexpr const char* kBusyTitle = "温馨提示～";
    static constexpr const char* kBusyText = "亲,请关闭播放或者录音哈";

    // Reads the passage texts and the passage to open, and preloads the click and that
    // passage's recording.
    explicit JingDu(engine::Engine& engine);
    [[nodiscard]] bool init() override;

    // Draws a scene layer at random and puts it behind everything (tag 10, z-order -2).
    void addBgLayer();
    // Brings arrows, scene layer, text and preloads up to date after an arrow.
    void wordUpdate();
    // Stops the recording that plays (and every other effect) and plays `file` once.
    void playWordMusic(const std::string& file);
    // Preloads the recordings of the two neighbours of a passage between the ends.
    void preNextEffect();
    // The record or play button's pulse, for ever, until the button is tapped again.
    void scaleSpAction(engine::Sprite* sprite);
    // The back button.
    void menuCallback(engine::MenuItem* item);

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onEnter() override;
    void onExit() override;
    void hostCalled(const engine::HostCall& call) override;

    int passageIndex() const { return passageIndex_; }
    int passageCount() const { return passages_.count(); }
    bool isRecording() const { return isRecording_; }
    bool isPlaying() const { return isPlaying_; }
    engine::Label* textLabel() const { return textLabel_.get(); }
    engine::ScrollView* textScrollView() const { return textScrollView_.get(); }

  private:
    engine::RefPtr<engine::Sprite> addArrow(const char* image, int tag);
    void scrollToTop();
    // Voice buttons share one rule: `on` is the button's own state, `other` the other's.
    void toggleVoice(int tag, bool& on, bool other, const char* start, const char* stop);
    // The button at `tag` at rest again: its pulse stopped, its scale 1.
    void settle(int tag);
    void step(int delta);
    bool busy();
    void sendToHost(const char* command);

    int passageIndex_ = 0;
    std::uint32_t effectId_ = 0;
    bool isRecording_ = false;
    bool isPlaying_ = false;
    bool isLeaving_ = false;  // the back button was accepted
    engine::Vec2 touchBeganPos_;
    PassageTexts passages_;
    engine::RefPtr<engine::Label> textLabel_;
    engine::RefPtr<engine::ScrollView> textScrollView_;
};

}  // namespace primer
