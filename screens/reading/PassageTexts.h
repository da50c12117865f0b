#pragma once

#include <string>
#include <vector>

#include "engine/services/AssetFiles.h"
#include "engine/base/Log.h"

namespace primer {

// The passage texts of "lrc.plist", shared by both reading screens: element i is the whole
// text of passage i, whose recording is "i.ogg". A file that is missing, damaged or shorter
// than the primer gives fewer passages (possibly none), with one log line naming the file
// and what is wrong; the count is then what the file really held.
class PassageTexts {
  public:
    static constexpr const char* kFile = "lrc.plist";

    PassageTexts() = default;
    // Reads kFile once; the screen keeps the result for its lifetime.
    static PassageTexts load(const engine::AssetFiles& assets, engine::Log& log);

    int count() const { return int(texts_.size()); }
    // The text of passage i; empty for an index outside the list.
    const std::string& text(int passage) const;
    // The passage to open for an index stored in the settings: the index itself when it is
    // a passage, otherwise the nearest passage (0 when there is none), with one log line.
    int nearestPassage(int stored, engine::Log& log) const;

    // "%d.ogg": the recording of a passage.
    static std::string recordingName(int passage);

  private:
    explicit PassageTexts(std::vector<std::string> texts) : texts_(std::move(texts)) {}

    std::vector<std::string> texts_;
};

}  // namespace primer
