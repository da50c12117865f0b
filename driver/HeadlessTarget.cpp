#include "driver/HeadlessTarget.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>

#include "app/design/HostCommands.h"
#include "driver/PracticeVerdict.h"
#include "practice/TakeResult.h"
#include "practice/WavReader.h"

namespace driver {

bool HeadlessTarget::screenshot(const std::string&, std::string& why) {
    // Nothing is drawn to pixels here; the run goes on so one script serves both backends.
    why = "screenshot needs the desktop backend";
    platform_.log().write(why);
    return false;
}

bool HeadlessTarget::takeNext(const std::string& file, std::string&) {
    nextTake_ = file;
    recording_ = false;
    platform_.javaHost().setListener(
        [this](const engine::JavaStaticMethod& m, const std::string& a) { heard(m, a); });
    return true;
}

void HeadlessTarget::heard(const engine::JavaStaticMethod& method, const std::string& argument) {
    if (!(method == primer::voiceRecorderMethod())) return;
    // Without an armed take a record call changes nothing, so the stopRecord that follows finds
    // recording_ false and judges nothing.
    if (argument == "record" && nextTake_) recording_ = true;
    if (argument == "stopRecord") judgeTake();
}

void HeadlessTarget::recordingEnded() {
    judgeTake();
}

void HeadlessTarget::judgeTake() {
    if (!recording_ || !nextTake_) return;
    // The name is copied out and the state cleared before the checks below can return, so a second
    // stop for the same recording, such as recordingEnded after stopRecord, finds nothing left to
    // judge.
    const std::string file = *nextTake_;
    nextTake_.reset();
    recording_ = false;
    engine::Engine& e = platform_.engine();
    const int passage = e.shownIndex().current();
    if (passage == engine::ShownIndex::kNone) {
        e.log().printf("take %s: no passage is shown", file.c_str());
        return;
    }
    if (!judge_) judge_ = std::make_unique<TakeJudge>(e.assets(), e.log());
    std::string error;
    auto result = judge_->judge(file, passage, error);
    if (result)
        e.trace().event("practice", practice::traceDetails(*result));
    else
        e.log().printf("take %s", error.c_str());
#if PRIMER_HAVE_PRACTICE_LOG
    if (!practiceLog_ || !result) return;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    auto pcm = practice::WavReader::read(bytes, error);
    if (!pcm) return;
    practicelog::TakeSound sound{pcm->rate, {}};
    sound.samples.reserve(pcm->samples.size());
    // Clamping comes before scaling because a sample outside -1 to 1 would not fit in 16 bits: 1.5
    // becomes 1.0 and then 32767, and -1.0 becomes -32767.
    for (float v : pcm->samples)
        sound.samples.push_back(std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
    practiceLog_->keep(passage, std::move(sound), verdictOf(*result));
#endif
}

void HeadlessTarget::keepTakesIn(const std::string& practicePath) {
#if PRIMER_HAVE_PRACTICE_LOG
    practiceLog_ = std::make_unique<practicelog::TakeKeeper>(practicePath, [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    });
    passPracticeLog();
#else
    (void)practicePath;
#endif
}

void HeadlessTarget::passPracticeLog() {
#if PRIMER_HAVE_PRACTICE_LOG
    if (practiceLog_) practiceLog_->passLog(platform_.log());
#endif
}

}  // namespace driver
