#pragma once

#include "platform/headless/HeadlessPlatform.h"

namespace benchsupport {

// The headless platform's options for the demo asset pack, nothing traced to a stream.
inline headless::HeadlessOptions demoPackOptions() {
    headless::HeadlessOptions o;
    o.assetDir = PRIMER_TEST_ASSETS;
    return o;
}

}  // namespace benchsupport
