#pragma once

#include <istream>
#include <string>
#include <vector>

namespace tools {

// One sound of the demo pack and how to make it.
struct SoundEntry {
    enum class Recipe { Sox, Tune, Recite };
    std::string name;  // "btn_click.ogg"
    Recipe recipe = Recipe::Sox;
    // Sox: the effects after "synth"'s output file; Tune: seconds, wave, notes...;
    // Recite: the passage index.
    std::vector<std::string> args;
    std::string description;
    int line = 0;
    int passage() const { return std::stoi(args.at(0)); }
};

// Reads the sound manifest: "<name> | <recipe> | <description>" a line, '#' comments.
// Recipe words end up as arguments of sox, so they are checked to be plain effect words and
// never a path.
class SoundManifest {
  public:
    bool parse(std::istream& in, std::string& error);
    bool load(const std::string& path, std::string& error);
    const std::vector<SoundEntry>& entries() const { return entries_; }

  private:
    std::vector<SoundEntry> entries_;
};

}  // namespace tools
