#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Whether a PNG file would decode whole, checked as a decoder checks it but without
// keeping its pixels: the signature; a valid header first (sizes, bit depth and colour
// type, methods); every chunk whole with a matching checksum (a damaged ancillary chunk
// is skipped, as decoders skip it); one palette at most, and one where the colour type
// needs it; image data that inflates to every row of the image (all seven passes when
// interlaced), each row with a known filter, and on to the end of its stream with a
// matching Adler-32 (at most 1 MiB more); and the end chunk. Every file the desktop's image
// library refuses fails it, so all backends (and --check-assets) agree on what a screen
// shows whichever decodes the pixels; it also keeps from the image library the damaged
// files that it would read past their end without stopping.
bool isWholePng(std::string_view bytes);

// The same check, with what it learns on the way: whether every pixel is opaque and,
// when asked and the image is 8-bit RGB or RGBA without interlacing, its pixels, so that
// a backend that draws them need not inflate the file a second time.
struct PngInspection {
    bool whole = false;
    // Every pixel's alpha is full: no alpha channel and no transparent colour, or an alpha
    // channel that is full throughout. False for a file that is not whole.
    bool opaque = false;
    std::uint32_t width = 0, height = 0;
    int channels = 0;                  // of `pixels`: 3 (R, G, B) or 4 (R, G, B, A); 0 for none
    std::vector<std::uint8_t> pixels;  // rows top first, width * channels bytes each
};
// How the check inflates the image data. `whole`: into one buffer at once, which is several
// times faster, wherever that inflater takes the data, and a piece at a time where it finds
// fault (so a damaged file gets the verdict it always got); `pieces`: a piece at a time
// only. Both give the same answer on every file.
enum class PngInflate { whole, pieces };

// Room for the inflated image data of a file whose pixels are not kept, held by a caller
// that checks one file after another: each then reuses the memory of the last instead of
// fresh memory of its own, which costs the system more than the inflating.
class PngScratch {
  public:
    // At least `bytes`, their contents undefined.
    std::uint8_t* room(std::size_t bytes);

  private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_ = 0;
};

PngInspection inspectPng(std::string_view bytes, bool keepPixels,
                         PngInflate inflate = PngInflate::whole, PngScratch* scratch = nullptr);

}  // namespace engine
