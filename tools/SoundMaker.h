#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/SoundManifest.h"

namespace tools {

// Makes the sounds of the manifest as Ogg Vorbis files with sox, and the passage
// recitations with espeak-ng. Each file is made in a work folder and moved into place when
// complete.
class SoundMaker {
  public:
    SoundMaker(std::filesystem::path outdir, std::filesystem::path workdir,
               const std::vector<std::string>& passages, bool canSpeak);

    // Whether this sox can write Ogg Vorbis (some builds lack the format).
    bool soxWritesOgg();
    [[nodiscard]] bool make(const SoundEntry& entry, std::string& error);

    static constexpr const char* voice = "cmn-latn-pinyin";

  private:
    std::vector<std::string> soxFromNothing(const std::string& out) const;
    bool makeTune(const SoundEntry& e, const std::string& out);
    bool makeRecital(const SoundEntry& e, const std::string& out);
    bool makeStandInRecital(const std::string& out);

    std::filesystem::path outdir_, workdir_;
    const std::vector<std::string>& passages_;
    bool canSpeak_;
};

}  // namespace tools
