#include "engine/base/Log.h"
#include "engine/assets/PropertyList.h"
#include "fuzz/FuzzEntries.h"
#include "screens/reading/PassageTexts.h"
#include "tests/support/MemoryAssets.h"

namespace fuzz {

namespace {

class CountingLog : public engine::Log {
  public:
    void write(std::string_view) override { ++lines; }
    int lines = 0;
};

}  // namespace

// The passage file as the reading screens load it: whatever it holds, the list says why it
// is not whole or is whole, its strings come from the bytes (entities only shrink text),
// and every stored index opens a passage of the list.
bool passageFile(std::string_view bytes) {
    engine::PropertyList list = engine::PropertyList::parse(bytes);
    if (list.ok() != list.error().empty()) return false;
    std::size_t total = 0;
    for (const std::string& s : list.strings()) total += s.size();
    if (total > bytes.size()) return false;

    testsupport::MemoryAssets assets;
    assets.files[primer::PassageTexts::kFile] = std::string(bytes);
    CountingLog log;
    primer::PassageTexts texts = primer::PassageTexts::load(assets, log);
    if (texts.count() != int(list.strings().size())) return false;
    for (int stored : {-1, 0, 8, 44, 45, 1 << 30}) {
        int passage = texts.nearestPassage(stored, log);
        if (passage < 0 || (texts.count() > 0 && passage >= texts.count())) return false;
        if (texts.text(passage).size() > bytes.size()) return false;
    }
    return true;
}

}  // namespace fuzz
