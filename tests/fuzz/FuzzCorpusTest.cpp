// The seed corpora through the same entries as the libFuzzer targets, so that a build
// without clang still reads every kind of outside input the corpora hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/FuzzEntries.h"

namespace fs = std::filesystem;

namespace {

class FuzzCorpus : public ::testing::TestWithParam<fuzz::Entry> {};

TEST_P(FuzzCorpus, EveryInputKeepsTheReadersPromises) {
    fs::path dir = fs::path(PRIMER_SOURCE_DIR) / "fuzz" / "corpus" / GetParam().name;
    int inputs = 0;
    for (const auto& file : fs::directory_iterator(dir)) {
        std::ifstream in(file.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        EXPECT_TRUE(GetParam().read(bytes.str())) << file.path();
        ++inputs;
    }
    EXPECT_GE(inputs, 3) << "a seed corpus of a few inputs lives in " << dir;
    // Edges no corpus file needs to hold: nothing, and one byte of each value.
    EXPECT_TRUE(GetParam().read({}));
    for (int b = 0; b < 256; ++b) EXPECT_TRUE(GetParam().read(std::string(1, char(b)))) << b;
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpus, ::testing::ValuesIn(fuzz::entries()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
