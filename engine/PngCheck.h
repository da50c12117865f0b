#pragma once

#include <string_view>

namespace engine {

// Whether a PNG file would decode whole, checked as a decoder checks it but without
// keeping its pixels: the signature; a valid header first (sizes, bit depth and colour
// type, methods); every chunk whole with a matching checksum (a damaged ancillary chunk
// is skipped, as decoders skip it); a palette where the colour type needs one; image data
// that inflates to every row of the image (all seven passes when interlaced), each row
// with a known filter; and the end chunk. Both backends take a PNG file only when it
// passes, so they agree on what a screen shows; it also keeps from the image library the
// damaged files that it would read past their end without stopping.
bool isWholePng(std::string_view bytes);

}  // namespace engine
