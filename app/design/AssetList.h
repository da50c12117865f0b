#pragma once

#include <string>
#include <vector>

namespace primer {

// Every file the screens and the scene layers ask the engine for, by plain name, with who
// asks. An asset pack is complete when it has each of them (fonts may come from the
// system instead). A test runs every screen and scene and fails when one asks for a file
// that is not here, so the list follows the code.
class AssetList {
  public:
    enum class Kind { Image, Music, Effect, Font, Passages };
    struct Asset {
        std::string name;
        Kind kind;
        std::vector<std::string> users;  // class names of the screens and scenes, in list order
    };

    // Each name once, in the order of the screens (home, chapter map, reading screens,
    // then scenes 1 to 10).
    static const std::vector<Asset>& all();
    // The entry of a name, or null.
    static const Asset* find(const std::string& name);
    // "image", "music", ... for messages.
    static const char* kindName(Kind kind);
    // Whether a pack must hold the file: fonts it lacks are found on the system.
    static bool required(Kind kind) { return kind != Kind::Font; }
    // How many files a pack must hold.
    static int requiredCount();
    // The pictures a screen or scene (by class name) asks for, in list order.
    static std::vector<std::string> imagesOf(const std::string& user);
    // "Home, LevelView"
    static std::string usersText(const Asset& asset);
};

}  // namespace primer
