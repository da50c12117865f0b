#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/HeadlessPlatform.h"

namespace testsupport {

// A throw-away asset folder holding PNG files of chosen pixel sizes, one folder per test.
// Only the 24-byte header is written: that is all the headless image loader reads.
class TestImages {
  public:
    TestImages() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "x";
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() /
               ("primer-images-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~TestImages() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TestImages(const TestImages&) = delete;
    TestImages& operator=(const TestImages&) = delete;

    const TestImages& add(const std::string& name, unsigned width, unsigned height) const {
        unsigned char h[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                               0,    0,   0,   13,  'I',  'H',  'D',  'R'};
        for (int i = 0; i < 4; ++i) {
            h[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
            h[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
        }
        std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<char*>(h), sizeof h);
        return *this;
    }
    std::string dir() const { return dir_.string(); }
    // Headless options that look assets up in this folder.
    headless::HeadlessOptions options() const {
        headless::HeadlessOptions o;
        o.assetDir = dir();
        return o;
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace testsupport
