#include "practice/TakeAssessor.h"

#include <algorithm>
#include <iterator>

#include "practice/FrontEnd.h"
#include "practice/LineMatch.h"
#include "practice/Thresholds.h"
#include "practice/Voicing.h"

namespace practice {

namespace t = thresholds;

namespace {

// The free-order cost of every few rows of the recitation against every other row of the
// take: enough to rank the stretches, at a twelfth of the work.
double roughFreeCost(const VoicedFeatures& rec, const VoicedFeatures& take) {
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t r = 0; r < rec.rows(); r += 4) {
        float nearest = std::numeric_limits<float>::infinity();
        for (std::size_t c = 0; c < take.rows(); c += 3)
            nearest = std::min(nearest, cepstralDistance(rec.row(r), take.row(c)));
        sum += nearest;
        ++count;
    }
    return count ? sum / double(count) : std::numeric_limits<double>::infinity();
}

// Whether the take is silent for kPauseSeconds somewhere from `after` (a little before it)
// to `before` (a little after it), frames of the take.
bool pausedBetween(const std::vector<bool>& voiced, std::size_t after, std::size_t before,
                   double hopSeconds) {
    const auto slack = std::size_t(t::kPauseSlackSeconds / hopSeconds);
    const auto needed = std::size_t(t::kPauseSeconds / hopSeconds);
    const std::size_t from = after > slack ? after - slack : 0;
    const std::size_t to = std::min(voiced.size(), std::max(before, after) + slack + 1);
    std::size_t silent = 0;
    for (std::size_t i = from; i < to; ++i) {
        silent = voiced[i] ? 0 : silent + 1;
        if (silent >= needed) return true;
    }
    return false;
}

// The lines the take reads: those whose match is good enough (kLineRatio) and that lie in
// the take in the text's order. A line whose sounds come back in a later line ("雪花落满山"
// and "踏雪过山湾") is found where that line was read; of the lines that would then share
// a stretch of the take, the longest chain in the text's order is kept (the better matches
// among chains as long), each line starting past the middle of the one before.
std::vector<bool> inTextOrder(const std::vector<LineMatch>& m, bool samePassage) {
    const std::size_t n = m.size();
    std::vector<bool> read(n, false);
    if (!samePassage) return read;
    std::vector<bool> good(n);
    for (std::size_t i = 0; i < n; ++i)
        good[i] = m[i].found() && m[i].orderRatio() <= t::kLineRatio;
    auto follows = [&](std::size_t before, std::size_t after) {
        return 2 * m[after].takeFirst >= m[before].takeFirst + m[before].takeLast;
    };
    // Longest chain ending at each line: its length, its matches' summed ratio, the line
    // before it in the chain.
    std::vector<int> length(n, 0);
    std::vector<double> cost(n, 0);
    std::vector<std::size_t> before(n, n);
    std::size_t end = n;
    for (std::size_t k = 0; k < n; ++k) {
        if (!good[k]) continue;
        length[k] = 1;
        cost[k] = m[k].orderRatio();
        for (std::size_t j = 0; j < k; ++j) {
            if (!good[j] || !follows(j, k)) continue;
            const int l = length[j] + 1;
            const double c = cost[j] + m[k].orderRatio();
            if (l > length[k] || (l == length[k] && c < cost[k])) {
                length[k] = l;
                cost[k] = c;
                before[k] = j;
            }
        }
        if (end == n || length[k] > length[end] ||
            (length[k] == length[end] && cost[k] < cost[end]))
            end = k;
    }
    for (std::size_t k = end; k < n; k = before[k]) read[k] = true;
    return read;
}

}  // namespace

TakeResult TakeAssessor::assess(const Recitation& recitation, const Pcm& take, int passage) {
    TakeResult result;
    result.passage = passage;
    const std::size_t lineCount = recitation.lineCount();
    result.lines.resize(lineCount);
    result.pausesTotal = lineCount > 0 ? int(lineCount) - 1 : 0;

    Pcm bounded;
    const Pcm* pcm = &take;
    if (take.seconds() > kMaxTakeSeconds) {
        bounded.rate = take.rate;
        bounded.samples.assign(take.samples.begin(),
                               take.samples.begin() + std::ptrdiff_t(kMaxTakeSeconds * take.rate));
        pcm = &bounded;
    }
    const Frames frames = FrontEnd::analyse(*pcm, t::kStretches);
    const std::vector<bool> voiced = Voicing::voicedFrames(frames.energyDb);
    const std::vector<std::size_t> voicedIndex = Voicing::indices(voiced);
    const double voicedSeconds = double(voicedIndex.size()) * frames.hopSeconds;
    if (voicedSeconds < t::kHeardSeconds || lineCount == 0 || recitation.features().rows() == 0) {
        result.stars = starsFor(result);
        return result;
    }
    result.heard = true;

    // The stretch under which the take sounds most like the recitation, the recitation
    // heard as loud and in as much steady noise as the take (the noise is added to it
    // rather than taken off the take: what noise hides is then hidden in both).
    VoicedFeatures features, reference;
    double bestRough = std::numeric_limits<double>::infinity();
    constexpr std::size_t bands = std::size_t(t::kMelBands);
    const std::vector<double> none(bands, 0.0);
    for (std::size_t s = 0; s < frames.stretches.size(); ++s) {
        const std::vector<double> noise = FrontEnd::quietBands(frames, s, voiced);
        const std::vector<double> loud = FrontEnd::voicedBands(frames, s, voiced);
        double takeSpeech = 0, recitationSpeech = 0;
        for (std::size_t b = 0; b < bands; ++b) {
            takeSpeech += std::max(loud[b] - noise[b], 0.0);
            recitationSpeech += recitation.voicedBands()[b];
        }
        const double gain =
            recitationSpeech > 0 ? std::max(takeSpeech, 1e-12) / recitationSpeech : 1;
        VoicedFeatures f = VoicedFeatures::of(
            FrontEnd::cepstra(frames.mel[s], frames.count(), 1.0, none), voicedIndex);
        VoicedFeatures ref = recitation.heardAs(gain, noise);
        const double rough = roughFreeCost(ref, f);
        if (rough < bestRough) {
            bestRough = rough;
            features = std::move(f);
            reference = std::move(ref);
        }
    }

    std::vector<LineMatch> matches;
    double weighted = 0, weights = 0;
    for (const Recitation::Line& line : recitation.lines()) {
        matches.push_back(LineMatch::find(reference, line.begin, line.end, features));
        const double ratio = std::min(matches.back().orderRatio(), 1.0);
        weighted += ratio * double(line.length());
        weights += double(line.length());
    }
    const double takeRatio = weights > 0 ? weighted / weights : 1.0;
    result.samePassage = takeRatio <= t::kTakeRatio;

    double takeSeconds = 0, recitationSeconds = 0;
    const std::vector<std::size_t>& recitationFrames = recitation.features().frames;
    const std::vector<bool> read = inTextOrder(matches, result.samePassage);
    for (std::size_t i = 0; i < lineCount; ++i) {
        const LineMatch& m = matches[i];
        LineResult& line = result.lines[i];
        line.read = read[i];
        if (!line.read) continue;
        line.start = frames.startOf(features.frames[m.takeFirst]);
        line.end = frames.endOf(features.frames[m.takeLast]);
        // From the line's first voiced frame to its last, in both: the gaps inside a line
        // count, the pauses between lines do not.
        takeSeconds += double(features.frames[m.takeLast] - features.frames[m.takeFirst] + 1) *
                       frames.hopSeconds;
        const Recitation::Line& r = recitation.lines()[i];
        if (r.length() > 0)
            recitationSeconds +=
                double(recitationFrames[r.end - 1] - recitationFrames[r.begin] + 1) *
                recitation.hopSeconds();
    }
    // Pace over the lines read; with none, over all the voiced speech.
    if (recitationSeconds > 0)
        result.pace = takeSeconds / recitationSeconds;
    else
        result.pace = voicedSeconds / recitation.voicedSeconds();
    if (result.everyLineRead() && result.samePassage) {
        result.band = *result.pace < t::kQuickBelow  ? PaceBand::Quick
                      : *result.pace > t::kSlowAbove ? PaceBand::Slow
                                                     : PaceBand::Good;
    }
    for (std::size_t i = 0; i + 1 < lineCount; ++i) {
        if (!result.lines[i].read || !result.lines[i + 1].read) continue;
        const std::size_t after = features.frames[matches[i].takeLast];
        const std::size_t before = features.frames[matches[i + 1].takeFirst];
        if (pausedBetween(voiced, after, before, frames.hopSeconds)) ++result.pausesGood;
    }
    result.stars = starsFor(result);
    return result;
}

TakeResult TakeAssessor::assess16(const Recitation& recitation, const std::int16_t* samples,
                                  std::size_t count, int rate, int passage) {
    Pcm take;
    take.rate = rate;
    count = std::min(count, std::size_t(kMaxTakeSeconds * std::max(rate, 0)));
    take.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) take.samples[i] = float(samples[i]) / 32768.0f;
    return assess(recitation, take, passage);
}

}  // namespace practice
