// One libFuzzer target: the build names the entry (PRIMER_FUZZ_ENTRY) that it feeds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!fuzz::PRIMER_FUZZ_ENTRY(bytes)) {
        std::fprintf(stderr, "fuzz: the reader broke its promise on this input\n");
        std::abort();
    }
    return 0;
}
