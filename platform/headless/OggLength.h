#pragma once

#include <optional>
#include <string_view>

namespace headless {

// Playing time of an Ogg Vorbis file in seconds: the last page's sample position over the
// sample rate of the stream's identification header. Nothing if the bytes are not one.
std::optional<double> oggVorbisSeconds(std::string_view bytes);

}  // namespace headless
