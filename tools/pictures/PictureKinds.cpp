/*
 * Turns the name of a picture kind into the function that draws it. One private table pairs each
 * name with a static method of a drawing class; those methods share one signature, so they fit one
 * function pointer type and need no object. Both public methods read this table: a caller looks a
 * name up, tests the pointer for null, and then calls it with a Painter and a PictureSpec. The
 * table is constant once built, so lookups change no state.
 */
#include "tools/pictures/PictureKinds.h"

#include <map>

#include "tools/pictures/ControlPictures.h"
#include "tools/pictures/CreaturePictures.h"
#include "tools/pictures/LandscapePictures.h"
#include "tools/pictures/PeoplePictures.h"
#include "tools/pictures/PlantPictures.h"
#include "tools/pictures/ThingPictures.h"

namespace tools {

namespace {

const std::map<std::string, PictureKinds::Draw>& table() {
    using C = ControlPictures;
    using L = LandscapePictures;
    using P = PlantPictures;
    using A = CreaturePictures;
    using H = PeoplePictures;
    using T = ThingPictures;
    // A static local is built on the first call, and every later call returns a reference to the
    // same map. Keys must be unique: of two entries with one key, std::map would keep a single one
    // without any error.
    static const std::map<std::string, PictureKinds::Draw> kinds = {
        // Screens' controls and boards.
        {"plaque", C::plaque},
        {"banner", C::banner},
        {"startButton", C::startButton},
        {"readButton", C::readButton},
        {"musicButton", C::musicButton},
        {"backButton", C::backButton},
        {"recordButton", C::recordButton},
        {"playButton", C::playButton},
        {"pauseToggle", C::pauseToggle},
        {"volumeButton", C::volumeButton},
        {"readingButton", C::readingButton},
        {"readingButtonPressed", C::readingButtonPressed},
        {"nextArrow", C::nextArrow},
        {"previousArrow", C::previousArrow},
        {"buttonBar", C::buttonBar},
        {"chapterTile", C::chapterTile},
        {"chapterGlow", C::chapterGlow},
        {"sliderTrack", C::sliderTrack},
        {"sliderFill", C::sliderFill},
        {"sliderKnob", C::sliderKnob},
        {"pageDot", C::pageDot},
        // Sky, land and water.
        {"backdrop", L::backdrop},
        {"cloud", L::cloud},
        {"duskCloud", L::duskCloud},
        {"hill", L::hill},
        {"ground", L::ground},
        {"grass", L::grass},
        {"mountains", L::mountains},
        {"pond", L::pond},
        {"waterfall", L::waterfall},
        {"rocks", L::rocks},
        {"pebbles", L::pebbles},
        // Plants.
        {"tree", P::tree},
        {"shadyTree", P::shadyTree},
        {"autumnTree", P::autumnTree},
        {"poplar", P::poplar},
        {"pine", P::pine},
        {"bushes", P::bushes},
        {"flowers", P::flowers},
        {"flower", P::flower},
        {"reeds", P::reeds},
        {"willow", P::willow},
        {"leaf", P::leaf},
        {"bamboo", P::bamboo},
        {"sunflower", P::sunflower},
        {"mushrooms", P::mushrooms},
        // Animals.
        {"bee", A::bee},
        {"ant", A::ant},
        {"duck", A::duck},
        {"crab", A::crab},
        {"chicken", A::chicken},
        {"frog", A::frog},
        {"fish", A::fish},
        {"butterfly", A::butterfly},
        {"dragonfly", A::dragonfly},
        {"ladybug", A::ladybug},
        {"monkey", A::monkey},
        // People.
        {"boyButton", H::boyButton},
        {"teacherButton", H::teacherButton},
        {"girl", H::girl},
        {"luteFigure", H::luteFigure},
        // Things.
        {"cottage", T::cottage},
        {"pavilion", T::pavilion},
        {"fence", T::fence},
        {"book", T::book},
        {"jar", T::jar},
        {"lantern", T::lantern},
        {"ball", T::ball},
        {"balloons", T::balloons},
        {"hotAirBalloon", T::hotAirBalloon},
        {"kite", T::kite},
        {"boat", T::boat},
        {"sun", T::sun},
    };
    return kinds;
}

}  // namespace

// The match is exact, case included: "tree" gives P::tree, while "Tree" reaches end() and gives
// nullptr.
PictureKinds::Draw PictureKinds::find(const std::string& kind) {
    auto it = table().find(kind);
    return it == table().end() ? nullptr : it->second;
}

// The order is that of the map's sorted keys, not of the entries above, so "ant" comes first and
// "willow" last. The caller gets its own copies.
std::vector<std::string> PictureKinds::names() {
    std::vector<std::string> out;
    for (const auto& [name, draw] : table()) out.push_back(name);
    return out;
}

}  // namespace tools
