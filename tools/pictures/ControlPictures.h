/*
 * Declares one class of static drawing functions that share a single signature: each takes the
 * Painter to draw on and the PictureSpec that describes the picture. They return nothing, so a
 * caller gets its result through the Painter it passed in. The class declares no fields, so there
 * is no object to create and no call order to keep here. Because the signatures match, a plain
 * function pointer of type void (*)(Painter&, const PictureSpec&) can refer to whichever function
 * is wanted.
 */
#pragma once

#include "tools/art/Painter.h"
#include "tools/pictures/PictureSpec.h"

namespace tools {

// Buttons, sliders, page dots and the title boards of the screens.
class ControlPictures {
  public:
    static void plaque(Painter& p, const PictureSpec& s);
    static void banner(Painter& p, const PictureSpec& s);
    static void startButton(Painter& p, const PictureSpec& s);
    static void readButton(Painter& p, const PictureSpec& s);
    static void musicButton(Painter& p, const PictureSpec& s);
    static void backButton(Painter& p, const PictureSpec& s);
    static void recordButton(Painter& p, const PictureSpec& s);
    static void playButton(Painter& p, const PictureSpec& s);
    static void pauseToggle(Painter& p, const PictureSpec& s);
    static void volumeButton(Painter& p, const PictureSpec& s);
    static void readingButton(Painter& p, const PictureSpec& s);
    static void readingButtonPressed(Painter& p, const PictureSpec& s);
    static void nextArrow(Painter& p, const PictureSpec& s);
    static void previousArrow(Painter& p, const PictureSpec& s);
    static void buttonBar(Painter& p, const PictureSpec& s);
    static void chapterTile(Painter& p, const PictureSpec& s);
    static void chapterGlow(Painter& p, const PictureSpec& s);
    static void sliderTrack(Painter& p, const PictureSpec& s);
    static void sliderFill(Painter& p, const PictureSpec& s);
    static void sliderKnob(Painter& p, const PictureSpec& s);
    static void pageDot(Painter& p, const PictureSpec& s);
};

}  // namespace tools
