#pragma once

#include "engine/services/Settings.h"

namespace primer {

// The app's view of the settings store and the only place that names its keys. The app
// keeps exactly these four between runs, with these names and types, because settings
// files of earlier runs hold them; a key never written reads as the store's 0.
//
//   key           type   default  meaning
//   WIDTH         float  0        surface width / 1024, written at every launch
//   HEIGHT        float  0        surface height / 768, written at every launch
//   ISPLAY        int    0        music switch: 2 on, 1 paused; every launch writes 2
//   SELECTINGDEX  int    0        the passage the intensive-reading screen opens, 0 to 44
//
// WIDTH and HEIGHT are written before any screen exists, so screens never meet their
// default; ISPLAY's 0 counts as paused; SELECTINGDEX keeps the last run's passage.
class AppSettings {
  public:
    static constexpr const char* kWidthKey = "WIDTH";
    static constexpr const char* kHeightKey = "HEIGHT";
    static constexpr const char* kMusicKey = "ISPLAY";
    static constexpr const char* kPassageKey = "SELECTINGDEX";
    // The values of ISPLAY.
    static constexpr int kMusicOn = 2;
    static constexpr int kMusicPaused = 1;

    explicit AppSettings(engine::Settings& store) : store_(store) {}

    float widthFactor() const { return store_.getFloat(kWidthKey); }
    float heightFactor() const { return store_.getFloat(kHeightKey); }
    // WIDTH, then HEIGHT.
    void setScaleFactors(float width, float height) {
        store_.setFloat(kWidthKey, width);
        store_.setFloat(kHeightKey, height);
    }

    bool isMusicOn() const { return store_.getInt(kMusicKey) == kMusicOn; }
    void setMusicOn(bool on) { store_.setInt(kMusicKey, on ? kMusicOn : kMusicPaused); }

    // As stored: a reader brings it into the passages it has.
    int selectedPassage() const { return store_.getInt(kPassageKey); }
    void setSelectedPassage(int passage) { store_.setInt(kPassageKey, passage); }

  private:
    engine::Settings& store_;
};

}  // namespace primer
