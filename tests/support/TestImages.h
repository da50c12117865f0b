#pragma once

#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// A throw-away asset folder holding PNG files of chosen pixel sizes, one folder per test.
class TestImages {
  public:
    const TestImages& add(const std::string& name, unsigned width, unsigned height) const {
        writePng(dir_.path(name), width, height);
        return *this;
    }
    std::string dir() const { return dir_.path(); }
    // Headless options that look assets up in this folder.
    headless::HeadlessOptions options() const {
        headless::HeadlessOptions o;
        o.assetDir = dir();
        return o;
    }

  private:
    TempDir dir_{"primer-images"};
};

}  // namespace testsupport
