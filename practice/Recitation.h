#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "practice/Pcm.h"
#include "practice/VoicedFeatures.h"

namespace practice {

// A passage's recitation made ready to hold takes against, once per passage: the voiced
// frames' features, and which of them each line of the text covers. The lines are cut at
// the recitation's longest pauses, as many as the text has line ends; a recitation with
// fewer pauses is cut in proportion to each line's syllables instead.
class Recitation {
  public:
    // Rows [begin, end) of features() that read one line.
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t length() const { return end - begin; }
    };

    [[nodiscard]] static Recitation make(const Pcm& recording, const std::string& text);

    const VoicedFeatures& features() const { return features_; }
    // The features as the recitation would sound `gain` times as loud in a room whose
    // steady noise has these band energies (FrontEnd::quietBands of a take).
    [[nodiscard]] VoicedFeatures heardAs(double gain, const std::vector<double>& noise) const;
    // The voiced frames' mean band energies.
    const std::vector<double>& voicedBands() const { return voicedBands_; }
    const std::vector<Line>& lines() const { return lines_; }
    std::size_t lineCount() const { return lines_.size(); }
    // Seconds of one frame hop, and of voiced speech in all.
    double hopSeconds() const { return hopSeconds_; }
    double voicedSeconds() const { return double(features_.rows()) * hopSeconds_; }
    // Whether the pauses cut the lines (false: the syllable counts did).
    bool cutAtPauses() const { return cutAtPauses_; }

  private:
    VoicedFeatures features_;
    std::vector<float> voicedMel_;  // the voiced frames' band energies, row by row
    std::vector<double> voicedBands_;
    std::vector<Line> lines_;
    double hopSeconds_ = 0;
    bool cutAtPauses_ = false;
};

}  // namespace practice
