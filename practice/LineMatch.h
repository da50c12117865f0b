#pragma once

#include <cstddef>
#include <limits>

#include "practice/VoicedFeatures.h"

namespace practice {

// One line of the recitation (rows [begin, end) of its features) found in a take: the best
// in-order stretch of the take (dynamic time warping with a free start and end in the take,
// a few columns of memory), and the best stretch for the line read backwards, the same
// sounds out of their order. A take that reads the line matches it far better in order
// than backwards; one that does not finds its sounds scattered, in either order alike.
struct LineMatch {
    double inOrder = std::numeric_limits<double>::infinity();   // mean distance on the path
    double reversed = std::numeric_limits<double>::infinity();  // the same, read backwards
    // The take rows where the line lies, inclusive: a path on which each row of the line
    // takes one take row, so it does not run on into the next line.
    std::size_t takeFirst = 0;
    std::size_t takeLast = 0;

    // The in-order cost over the backwards one: about 0.5 for a line read, about 1 for a
    // line the take does not hold.
    double orderRatio() const;
    bool found() const { return inOrder < std::numeric_limits<double>::infinity(); }

    [[nodiscard]] static LineMatch find(const VoicedFeatures& recitation, std::size_t begin,
                                        std::size_t end, const VoicedFeatures& take);
};

}  // namespace practice
