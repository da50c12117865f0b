/*
 * Builds flip-book animations from ready frames or from image files, which are looked up through
 * the engine's texture cache. Both ways end in the same constructor, which cleans up its input.
 */
#include "engine/actions/Animation.h"

#include "engine/core/Engine.h"

namespace engine {

RefPtr<Animation> Animation::create(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame,
                                    bool restoreOriginalFrame) {
    return makeRef<Animation>(std::move(frames), delayPerFrame, restoreOriginalFrame);
}

RefPtr<Animation> Animation::createFromFiles(Engine& engine, std::vector<std::string> files,
                                             float delayPerFrame, bool restoreOriginalFrame) {
    std::vector<RefPtr<SpriteFrame>> frames;
    frames.reserve(files.size());
    for (const auto& file : files)
        frames.push_back(SpriteFrame::ofTexture(engine.textures().get(file), file));
    return create(std::move(frames), delayPerFrame, restoreOriginalFrame);
}

Animation::Animation(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame,
                     bool restoreOriginalFrame)
    : frames_(std::move(frames)),
      delay_(delayPerFrame > 0 ? delayPerFrame : 0),
      restore_(restoreOriginalFrame) {
    // Null frames are dropped and take their time with them: four entries at 0.1 s with one null
    // last 0.3 s, not 0.4 s.
    std::erase_if(frames_, [](const auto& f) { return !f; });
}

}  // namespace engine
