/*
 * Loads a passage's recording, decodes it, mixes it to one channel and pairs it with the text.
 * share() does the work and keeps the latest result; of() lends the same object as a bare pointer,
 * good only until another passage is loaded, unless someone holds it through share().
 */
#include "driver/Recitations.h"

#include "engine/services/AssetLimits.h"
#include "platform/web/VorbisDecoder.h"

namespace driver {

Recitations::Recitations(const engine::AssetFiles& assets, engine::Log& log)
    : assets_(assets), texts_(primer::PassageTexts::load(assets, log)) {}

const practice::Recitation* Recitations::of(int passage, std::string& error) {
    return share(passage, error).get();
}

std::shared_ptr<const practice::Recitation> Recitations::share(int passage, std::string& error) {
    // kept_ is tested first because keptPassage_ starts at -1: asking for -1 must reach the range
    // check.
    if (kept_ && keptPassage_ == passage) return kept_;
    if (passage < 0 || passage >= texts_.count()) {
        error = "passage " + std::to_string(passage) + " is not one of the pack's " +
                (texts_.count() ? "0 to " + std::to_string(texts_.count() - 1)
                                : std::string("(it has none)"));
        return nullptr;
    }
    const std::string name = primer::PassageTexts::recordingName(passage);
    std::optional<std::uint64_t> tooLarge;
    std::optional<std::string> bytes =
        assets_.readWithin(name, engine::AssetLimits::kSoundBytes, &tooLarge);
    // tooLarge is what tells an oversized recording from a missing one.
    if (!bytes) {
        error = tooLarge ? engine::AssetLimits::soundTooLarge(name, *tooLarge)
                         : "the recording " + name + " is missing";
        return nullptr;
    }
    std::string why;
    // A recitation is some seconds long; one of minutes is no recitation to hold a take against.
    std::optional<web::DecodedSound> sound = web::VorbisDecoder::decode(*bytes, why, 300);
    if (!sound) {
        error = "the recording " + name + " cannot be decoded: " + why;
        return nullptr;
    }
    practice::Pcm pcm;
    pcm.rate = sound->rate;
    pcm.samples.assign(sound->frames(), 0.0f);
    // Each channel adds its share, giving the average: 0.5 and 0.3 in stereo make 0.4.
    for (const auto& channel : sound->channels)
        for (std::size_t i = 0; i < channel.size(); ++i)
            pcm.samples[i] += channel[i] / float(sound->channels.size());
    // Replaced only after success, so a failed request leaves the earlier passage kept.
    kept_ = std::make_shared<const practice::Recitation>(
        practice::Recitation::make(pcm, texts_.text(passage)));
    keptPassage_ = passage;
    return kept_;
}

}  // namespace driver
