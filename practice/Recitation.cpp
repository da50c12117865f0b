/*
 * Turns a recording and its text into voiced feature rows and one row range per line of text. The
 * recording is analysed unstretched and only its voiced frames are kept, so cuts are row numbers
 * among those frames, not times. The line ranges join end to end and cover all the rows. The kept
 * band energies let heardAs rebuild the features later for another loudness and noise.
 */
#include "practice/Recitation.h"

#include <algorithm>

#include "practice/FrontEnd.h"
#include "practice/PassageLines.h"
#include "practice/Thresholds.h"
#include "practice/Voicing.h"

namespace practice {

Recitation Recitation::make(const Pcm& recording, const std::string& text) {
    Recitation r;
    const std::vector<std::string> lines = PassageLines::split(text);
    const double plain[] = {1.0};
    const Frames frames = FrontEnd::analyse(recording, plain);
    r.hopSeconds_ = frames.hopSeconds;
    const std::vector<bool> voiced = Voicing::voicedFrames(frames.energyDb);
    const std::vector<std::size_t> voicedIndex = Voicing::indices(voiced);
    constexpr std::size_t bands = std::size_t(thresholds::kMelBands);
    for (std::size_t f : voicedIndex)
        r.voicedMel_.insert(r.voicedMel_.end(), frames.mel[0].begin() + std::ptrdiff_t(f * bands),
                            frames.mel[0].begin() + std::ptrdiff_t((f + 1) * bands));
    r.voicedBands_ = FrontEnd::voicedBands(frames, 0, voiced);
    // Needs voicedMel_ filled. Gain 1 and zero noise leave the energies as recorded;
    // features_.frames is still empty inside this call, so it is set just after.
    r.features_ = r.heardAs(1.0, std::vector<double>(bands, 0.0));
    r.features_.frames = voicedIndex;
    const std::size_t rows = r.features_.rows();
    const std::size_t count = lines.size();
    if (count == 0) return r;

    // Each cut as a row of the voiced features: the first row after the cut.
    std::vector<std::size_t> cuts;
    const std::vector<FrameRun> runs = Voicing::runs(voiced);
    // Cutting count lines takes count - 1 gaps, hence at least count runs; this also keeps
    // runs.size() - 1 from wrapping below zero.
    if (runs.size() >= count) {
        std::vector<std::size_t> gaps(runs.size() - 1);  // gap i lies after run i
        for (std::size_t i = 0; i < gaps.size(); ++i) gaps[i] = i;
        // Longest gaps first, the earlier one winning a tie; the chosen ones are then put back in
        // time order for the walk below.
        std::stable_sort(gaps.begin(), gaps.end(), [&](std::size_t a, std::size_t b) {
            return runs[a + 1].first - runs[a].last > runs[b + 1].first - runs[b].last;
        });
        gaps.resize(count - 1);
        std::sort(gaps.begin(), gaps.end());
        std::size_t row = 0, run = 0;
        for (std::size_t g : gaps) {
            // Sums the runs up to gap g: runs of 30, 20 and 50 frames cut at gap 1 give row 50.
            for (; run <= g; ++run) row += runs[run].length();
            cuts.push_back(row);
        }
        r.cutAtPauses_ = true;
    } else {
        int total = 0;
        // A line without syllables counts as one, so total is never zero as a divisor.
        for (const auto& l : lines) total += std::max(PassageLines::syllables(l), 1);
        int sofar = 0;
        for (std::size_t i = 0; i + 1 < count; ++i) {
            sofar += std::max(PassageLines::syllables(lines[i]), 1);
            // With 100 rows and lines of 5, 5 and 7 syllables, the cuts fall at 100 * 5 / 17 = 29
            // and 100 * 10 / 17 = 58.
            cuts.push_back(rows * std::size_t(sofar) / std::size_t(total));
        }
    }
    std::size_t begin = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = i + 1 < count ? cuts[i] : rows;
        r.lines_.push_back({begin, std::max(begin, end)});
        begin = std::max(begin, end);
    }
    return r;
}

VoicedFeatures Recitation::heardAs(double gain, const std::vector<double>& noise) const {
    const std::size_t rows = voicedMel_.size() / std::size_t(thresholds::kMelBands);
    // voicedMel_ holds voiced rows only, so every row is selected; the row numbers are then
    // replaced by the recording's own frame numbers, which pace is measured from.
    std::vector<std::size_t> all(rows);
    for (std::size_t i = 0; i < rows; ++i) all[i] = i;
    VoicedFeatures f = VoicedFeatures::of(FrontEnd::cepstra(voicedMel_, rows, gain, noise), all);
    f.frames = features_.frames;
    return f;
}

}  // namespace practice
