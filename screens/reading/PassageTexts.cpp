/*
 * Turns the passage property list into an indexed list whose lookups accept an out-of-range
 * number: load logs a short or damaged file and keeps the strings it got, so callers size
 * themselves by count().
 */
#include "screens/reading/PassageTexts.h"

#include <algorithm>

#include "app/design/PrimerNumbers.h"
#include "engine/services/AssetLimits.h"
#include "engine/assets/PropertyList.h"

namespace primer {

PassageTexts PassageTexts::load(const engine::AssetFiles& assets, engine::Log& log) {
    engine::PropertyList list =
        engine::PropertyList::load(assets, kFile, engine::AssetLimits::kPassageBytes);
    if (!list.ok())
        log.printf("%s: %s; %zu passages", kFile, list.error().c_str(), list.strings().size());
    else if (list.strings().size() < std::size_t(PrimerNumbers::kPassages))
        log.printf("%s: %zu passages, not %d", kFile, list.strings().size(),
                   PrimerNumbers::kPassages);
    return PassageTexts(list.strings());
}

const std::string& PassageTexts::text(int passage) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::string none;
    return passage >= 0 && passage < count() ? texts_[std::size_t(passage)] : none;
}

int PassageTexts::nearestPassage(int stored, engine::Log& log) const {
    // With no passages last is 0, not -1, since clamp needs a lower bound no greater than the
    // upper. With 45 passages a stored 60 gives 44.
    int last = std::max(count() - 1, 0);
    int passage = std::clamp(stored, 0, last);
    if (passage == stored) return passage;
    if (count() == 0)
        log.printf("SELECTINGDEX %d: %s has no passages; opening passage 0", stored, kFile);
    else
        log.printf("SELECTINGDEX %d is not a passage of %s (0 to %d); opening passage %d", stored,
                   kFile, last, passage);
    return passage;
}

std::string PassageTexts::recordingName(int passage) {
    return std::to_string(passage) + ".ogg";
}

}  // namespace primer
