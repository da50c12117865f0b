#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/AssetFiles.h"
#include "practice/Recitation.h"
#include "screens/reading/PassageTexts.h"

namespace driver {

// The recitations that takes are held against, from an asset pack: a passage's text from
// lrc.plist and its recording "%d.ogg", decoded and made ready once. The last passage
// asked for is kept, so the takes of the passage a screen shows cost its recitation once.
// One thread at a time.
class Recitations {
  public:
    Recitations(const engine::AssetFiles& assets, engine::Log& log);

    int passageCount() const { return texts_.count(); }
    // The recitation of `passage`, or null with one line in `error` when the passage is not
    // one of the pack's or its recording is missing or cannot be decoded.
    [[nodiscard]] const practice::Recitation* of(int passage, std::string& error);
    // The same, kept alive for a caller that judges a take after letting go of the lock
    // its owner guards this with.
    [[nodiscard]] std::shared_ptr<const practice::Recitation> share(int passage,
                                                                    std::string& error);

  private:
    const engine::AssetFiles& assets_;
    primer::PassageTexts texts_;
    int keptPassage_ = -1;
    std::shared_ptr<const practice::Recitation> kept_;
};

}  // namespace driver
