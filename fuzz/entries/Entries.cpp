/*
 * Keeps the one table that pairs each entry's name with its function, built on the first call to
 * entries().
 */
#include "fuzz/FuzzEntries.h"

namespace fuzz {

const std::vector<Entry>& entries() {
    static const std::vector<Entry> all = {
        {"settings", settingsFile},
        {"script", script},
        {"png", pngImage},
        {"passages", passageFile},
#if PRIMER_FUZZ_IMAGE_LIBRARY
        {"pngagree", pngAgreement},
#endif
        {"wav", wavFile},
    };
    return all;
}

}  // namespace fuzz
