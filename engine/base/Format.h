#pragma once

#include <string>

#include "engine/base/DecimalText.h"

namespace engine {

// Shortest text that reads back as the same float: 1, 0.75, 1.0416666.
inline std::string formatNumber(float value) {
    return DecimalText::shortest(value);
}

}  // namespace engine
