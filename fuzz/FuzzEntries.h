#pragma once

#include <string_view>
#include <vector>

namespace fuzz {

// Each entry reads one input the way the program reads that kind of outside input, then
// checks what the reader promises about the result. False is a broken promise; a crash
// or a sanitizer report is a finding too. The libFuzzer targets and the corpus test call
// the same entries.
bool settingsFile(std::string_view bytes);
bool script(std::string_view bytes);
bool pngImage(std::string_view bytes);
bool passageFile(std::string_view bytes);
// Only in a build with the desktop's image library (PRIMER_FUZZ_IMAGE_LIBRARY).
bool pngAgreement(std::string_view records);
bool wavFile(std::string_view bytes);

struct Entry {
    const char* name;  // the target's corpus is fuzz/corpus/<name>
    bool (*read)(std::string_view bytes);
};
const std::vector<Entry>& entries();

}  // namespace fuzz
