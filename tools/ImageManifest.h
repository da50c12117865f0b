#pragma once

#include <istream>
#include <string>
#include <vector>

namespace tools {

// One picture of the demo pack as the manifest declares it.
struct ImageEntry {
    std::string name;  // file name, "dong_5-1.png"
    int width = 0;
    int height = 0;
    std::string kind;  // what is drawn: "cloud", "bee", "roundButton", ...
    std::string description;
    int line = 0;  // manifest line, for messages
};

// Reads the image manifest: "<name> <width> <height> <kind> <description>" a line, '#'
// comments.
// The names become file names in the output folder, so only plain names are accepted.
class ImageManifest {
  public:
    // False on the first bad line; error then says which line and why.
    bool parse(std::istream& in, std::string& error);
    bool load(const std::string& path, std::string& error);
    const std::vector<ImageEntry>& entries() const { return entries_; }

    // A plain PNG file name: letters, digits, '_', '-', '.', not starting with '.'.
    static bool isPlainPngName(const std::string& name);
    // A kind is one word: a letter, then letters and digits.
    static bool isKindWord(const std::string& kind);
    // The frame or state number after the last '-' or '_' ("dong_3_2.png" -> 2), 0 if none.
    static int frameNumber(const std::string& name);
    // The name without its frame number and ".png": frames of one picture share it.
    static std::string family(const std::string& name);

    static constexpr int maxSide = 4096;

  private:
    std::vector<ImageEntry> entries_;
};

}  // namespace tools
