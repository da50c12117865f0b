#include <cmath>

#include "fuzz/FuzzEntries.h"
#include "practice/Recitation.h"
#include "practice/TakeAssessor.h"
#include "practice/WavReader.h"

namespace fuzz {

namespace {

// A recitation of four "lines" of voiced tone with pauses between, made once.
const practice::Recitation& toneRecitation() {
    static const practice::Recitation recitation = [] {
        practice::Pcm pcm;
        pcm.rate = 8000;
        for (int line = 0; line < 4; ++line) {
            for (int i = 0; i < 4000; ++i)
                pcm.samples.push_back(0.5f * float(std::sin(0.05 * (line + 2) * i)));
            pcm.samples.insert(pcm.samples.end(), 2400, 0.0f);
        }
        return practice::Recitation::make(pcm, "一\n二\n三\n四");
    }();
    return recitation;
}

}  // namespace

// A take's WAV file as --assess and the script's `take` read it: refused with a reason, or
// samples within -1..1 at a rate in the bounds, no more of them than the bytes can hold;
// then judged against a recitation, which always gives a result for its four lines.
bool wavFile(std::string_view bytes) {
    std::string error;
    std::optional<practice::Pcm> pcm = practice::WavReader::read(bytes, error);
    if (!pcm) return !error.empty();
    if (pcm->rate < practice::WavReader::kMinRate || pcm->rate > practice::WavReader::kMaxRate)
        return false;
    if (pcm->samples.size() > bytes.size()) return false;
    for (float s : pcm->samples)
        if (!(s >= -1.0f && s <= 1.0f)) return false;
    const practice::TakeResult r = practice::TakeAssessor::assess(toneRecitation(), *pcm, 0);
    if (r.lines.size() != 4 || r.pausesTotal != 3 || r.stars < 0 || r.stars > 3) return false;
    if (!r.heard && (r.linesRead() != 0 || r.pace || r.stars != 0)) return false;
    for (const auto& l : r.lines)
        if (l.read && !(l.start >= 0 && l.start < l.end && l.end <= pcm->seconds() + 0.05))
            return false;
    return true;
}

}  // namespace fuzz
