/*
 * Puts together the tour's script, fits it to a surface and lists the pictures it takes. The text
 * is a fixed walk through the screens followed by generated lines for the scene layers.
 * forSurface() has BuiltInWalk parse and scale it, then puts the folder in front of the screenshot
 * names. pictures() reads its list from the same parsed script, so a screenshot added to the text
 * shows up there without further work.
 */
#include "driver/BuiltInTour.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/design/PrimerNumbers.h"
#include "driver/BuiltInWalk.h"

namespace driver {

namespace {

// Every illustrated scene layer the app has, each alone, after two seconds of its idle loop.
std::string sceneLayers() {
    std::string lines =
        "# The illustrated scene layers, each alone, after two seconds of their idle loops.\n";
    for (int n = 1; n <= primer::PrimerNumbers::kSceneLayers; ++n) {
        char shot[32];
        // Two digits keep the files in scene order when sorted by name: layer 7 gives
        // 5-scene-07.png, which comes before 5-scene-10.png.
        std::snprintf(shot, sizeof shot, "5-scene-%02d.png", n);
        lines += "scene " + std::to_string(n) + "\nwait 2\nscreenshot " + shot + "\n";
    }
    return lines;
}

}  // namespace

std::string_view BuiltInTour::text() {
    // Static because the function returns a view: the string must outlive the call. It is built
    // once, on the first call.
    static const std::string whole =
        std::string(R"(# Home screen, once the title and the start button have dropped in.
wait 3
screenshot 1-home.png
tap 512 377                 # the start button
wait 1                      # the 0.75 s fade to the chapter map
screenshot 2-chapters-page0.png
drag 400 700 100 700 0.3    # swipe to page 1
wait 0.5
screenshot 3-chapters-page1.png
drag 100 700 400 700 0.3    # and back to page 0
wait 0.5
tap 836 217                 # the read-through button
wait 1.5                    # the 0.75 s fade; passage 0 starts 1 s in
screenshot 6-readthrough.png
drag 280 696 510 696 0.5    # the progress slider to passage 22
wait 0.3
screenshot 7-readthrough-slider.png
tap 62 62                   # back to the chapter map
wait 1
tap 522 285                 # the chapter "四支"
wait 0.25                   # a quarter into the 1.0 s fade to the reading screen
screenshot 4-chapter-tap.png
wait 1                      # the fade ends on the reading screen: passage 8
screenshot 4a-reading-passage8.png
tap 570 502                 # the record button: recording, and the button pulses
wait 0.9
screenshot 4b-reading-recording.png
tap 934 384                 # the next arrow while recording: the busy message
wait 0.2
screenshot 4c-reading-busy.png
tap 512 487                 # the message's button
tap 570 502                 # recording stops
wait 0.5
)") + sceneLayers();
    return whole;
}

Script BuiltInTour::forSurface(int width, int height, const std::string& dir) {
    Script script = BuiltInWalk::parseScaled(text(), kName, width, height);
    // Added after parsing: a folder name may hold spaces, which a script line cannot.
    for (Command& c : script.commands)
        if (c.kind == Command::Kind::Screenshot)
            c.file = (std::filesystem::path(dir) / c.file).string();
    return script;
}

std::vector<std::string> BuiltInTour::pictures() {
    std::vector<std::string> names;
    // At 1024x768, the size the script is written for, and with an empty folder, which leaves the
    // bare file names. The order is that of playing, not of the numbers: pictures 6 and 7 come
    // before 4.
    for (const Command& c : forSurface(1024, 768, "").commands)
        if (c.kind == Command::Kind::Screenshot) names.push_back(c.file);
    return names;
}

}  // namespace driver
