/*
 * Marks speech frames by holding each energy against a threshold drawn from the take's own levels,
 * then tidies the marks. The other two functions turn the flags into spans or a list of frame
 * numbers, and voicedFrames itself uses the spans to find runs that are too short.
 */
#include "practice/Voicing.h"

#include <algorithm>

#include "practice/Thresholds.h"

namespace practice {

namespace t = thresholds;

std::vector<bool> Voicing::voicedFrames(const std::vector<float>& energyDb) {
    std::vector<bool> voiced(energyDb.size(), false);
    if (energyDb.empty()) return voiced;
    std::vector<float> sorted = energyDb;
    auto percentile = [&](double p) {
        // The position is truncated: 100 frames at 0.10 give 9.9, so index 9. Only the copy is
        // reordered; energyDb must keep its time order for the loop below.
        const auto at = sorted.begin() + std::ptrdiff_t(double(sorted.size() - 1) * p);
        std::nth_element(sorted.begin(), at, sorted.end());
        return double(*at);
    };
    const double floor = percentile(t::kFloorPercentile);
    const double loud = percentile(t::kLoudPercentile);
    // The highest bound wins: floor -50 and loud -10 give max(-44, -40, -60) = -40.
    const double threshold =
        std::max({floor + t::kVoicedAboveFloorDb, loud - t::kVoicedBelowLoudDb, t::kSilenceDb});
    for (std::size_t i = 0; i < energyDb.size(); ++i) voiced[i] = energyDb[i] > threshold;

    // Bridge short gaps between voiced frames, then drop runs too short to be speech.
    std::size_t lastVoiced = energyDb.size();
    // lastVoiced starts past the end, so silence before the first voiced frame is not bridged.
    // Frames 10 and 23 leave a gap of 12 and join; 10 and 24 do not.
    for (std::size_t i = 0; i < voiced.size(); ++i) {
        if (!voiced[i]) continue;
        if (lastVoiced < i && i - lastVoiced - 1 <= std::size_t(t::kBridgeFrames))
            std::fill(voiced.begin() + std::ptrdiff_t(lastVoiced),
                      voiced.begin() + std::ptrdiff_t(i), true);
        lastVoiced = i;
    }
    // Bridging must come first: two 4-frame runs with a 3-frame gap become one of 11 and survive,
    // but each alone would be dropped.
    for (const FrameRun& r : runs(voiced))
        if (r.length() < std::size_t(t::kShortestRunFrames))
            std::fill(voiced.begin() + std::ptrdiff_t(r.first),
                      voiced.begin() + std::ptrdiff_t(r.last) + 1, false);
    return voiced;
}

std::vector<FrameRun> Voicing::runs(const std::vector<bool>& voiced) {
    std::vector<FrameRun> out;
    for (std::size_t i = 0; i < voiced.size(); ++i) {
        if (!voiced[i]) continue;
        if (!out.empty() && out.back().last + 1 == i)
            out.back().last = i;
        else
            out.push_back({i, i});
    }
    return out;
}

std::vector<std::size_t> Voicing::indices(const std::vector<bool>& voiced) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < voiced.size(); ++i)
        if (voiced[i]) out.push_back(i);
    return out;
}

}  // namespace practice
