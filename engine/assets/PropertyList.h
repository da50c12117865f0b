#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AssetFiles.h"
#include "engine/services/AssetLimits.h"

namespace engine {

// The strings of an XML property list whose root value is an array:
//   <plist version="1.0"><array><string>...</string>...</array></plist>
// Text is read as it stands: entities, character references and CDATA are resolved, spaces
// and line breaks are kept (a CR LF pair becomes one line break, as XML has it), and
// <string/> is an empty string. UTF-8 with or without a byte order mark.
//
// A list that cannot be read whole says why in error(); strings() still holds what could
// be read: nothing for a file that is missing or not such a list, and, for an array
// element that is not a string, an empty string in its place so that the later elements
// keep their indices.
class PropertyList {
  public:
    // Reads the list in `bytes`, the whole file as it is stored.
    [[nodiscard]] static PropertyList parse(std::string_view bytes);
    // Reads the asset `name` through `assets`.
    // A file larger than `maxBytes` (default: the passage file's bound) is refused, an
    // error, before it is read.
    [[nodiscard]] static PropertyList load(const AssetFiles& assets, const std::string& name,
                                           std::uint64_t maxBytes = AssetLimits::kPassageBytes);

    const std::vector<std::string>& strings() const { return strings_; }
    bool ok() const { return error_.empty(); }
    // What is wrong with the list, in a few words; empty when nothing is.
    const std::string& error() const { return error_; }

  private:
    std::vector<std::string> strings_;
    std::string error_;
};

}  // namespace engine
