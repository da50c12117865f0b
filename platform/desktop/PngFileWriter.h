#pragma once

#include <SDL.h>

#include <string>

namespace desktop {

// Saves a surface as a PNG file and says whether the file is whole. The image library's
// own saver writes through a stream whose failed writes it does not check (a full disk
// left cut and empty pictures behind it), so the picture is encoded in memory and then
// written out here, every write and the close checked. A file that could not be written
// whole is removed: no cut picture is left to pass for a good one.
class PngFileWriter {
  public:
    // Whether the file was written whole; if not, `why` says why (the system's reason).
    [[nodiscard]] static bool save(SDL_Surface* surface, const std::string& path, std::string& why);

    // The PNG bytes of `surface`, or empty with `error` set.
    static std::string encode(SDL_Surface* surface, std::string& error);
    // `bytes` as the whole of `path`; false with `why` set when not.
    [[nodiscard]] static bool writeFile(const std::string& path, const std::string& bytes,
                                        std::string& why);
};

}  // namespace desktop
