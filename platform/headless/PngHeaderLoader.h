#pragma once

#include "engine/services/ImageLoader.h"
#include "engine/assets/PngCheckAhead.h"

namespace headless {

// Keeps only an image's size, from its PNG header, and whether it is opaque: enough for
// layout, hit tests and what a renderer may skip. The rest of the file is checked
// (inspectPng) but no pixels are kept, so headless takes the images that the desktop
// backend shows and refuses the ones it cannot decode. Expected files are checked ahead,
// side by side.
class PngHeaderLoader : public engine::ImageLoader {
  public:
    engine::RefPtr<engine::Texture> load(const std::string& name, std::string_view bytes) override;
    void expect(const std::vector<engine::ImageFile>& files) override { ahead_.start(files); }
    // Width and height from the first bytes of a PNG file; false if it is not one.
    static bool readSize(const unsigned char* data, std::size_t size, int& width, int& height);

  private:
    engine::PngCheckAhead ahead_{false};
};

}  // namespace headless
