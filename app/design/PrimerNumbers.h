#pragma once

namespace primer {

// The primer's own numbers, in one place: the code, the driver's help text and the messages
// take them from here, so changing one changes it everywhere it shows.
struct PrimerNumbers {
    // Passages of the primer, 0 to 44. The screens show what "lrc.plist" really holds and
    // log when it holds fewer; an asset pack is complete with this many.
    static constexpr int kPassages = 45;
    // Rhyme chapters on the chapter map.
    static constexpr int kChapters = 15;
    // The read-through plays each passage for this long, in whole seconds of its 1 s clock.
    static constexpr int kSlotSeconds = 44;
    // Illustrated scene layers, SampleLayer1 on; scenes/SceneRegistry.cpp has a row for each.
    static constexpr int kSceneLayers = 10;
};

}  // namespace primer
