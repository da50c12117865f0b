/*
 * Flattens a judged take into the plain record the log stores, with counts in place of its lines
 * and a name in place of its pace band.
 */
#pragma once

#if PRIMER_HAVE_PRACTICE_LOG

#include "platform/practicelog/PracticeStore.h"
#include "practice/TakeResult.h"

namespace driver {

// What the practice log keeps of a take's result.
inline practicelog::TakeVerdict verdictOf(const practice::TakeResult& result) {
    practicelog::TakeVerdict v;
    v.assessed = true;
    v.heard = result.heard;
    v.samePassage = result.samePassage;
    v.stars = result.stars;
    v.linesRead = result.linesRead();
    v.lineCount = int(result.lines.size());
    v.pace = result.pace;
    // Without a band, paceBand keeps its default.
    if (result.band) v.paceBand = practice::paceBandName(*result.band);
    return v;
}

}  // namespace driver

#endif
