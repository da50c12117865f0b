#pragma once

#include "engine/services/AssetFiles.h"
#include "engine/assets/AssetProbe.h"
#include "platform/headless/PngHeaderLoader.h"

namespace headless {

// What the headless backend can use: images whose PNG header it reads, any sound file it
// can open (it plays nothing), fonts that are TrueType or OpenType files. Decodes nothing.
// Text is measured as its text renderer sizes it.
class HeadlessAssetProbe : public engine::AssetProbe {
  public:
    explicit HeadlessAssetProbe(const engine::AssetFiles& assets) : assets_(assets) {}
    Result image(const std::string& name) override;
    Result sound(const std::string& name, bool music) override;
    Result font(const std::string& name) override;
    bool textFits(const std::string& text, const engine::TextStyle& style) override;

  private:
    const engine::AssetFiles& assets_;
    PngHeaderLoader loader_;
};

}  // namespace headless
