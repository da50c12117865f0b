#include "driver/HeadlessTarget.h"

#include "app/design/HostCommands.h"
#include "practice/TakeResult.h"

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
    if (argument == "record" && nextTake_) recording_ = true;
    if (argument == "stopRecord") judgeTake();
}

void HeadlessTarget::recordingEnded() {
    judgeTake();
}

void HeadlessTarget::judgeTake() {
    if (!recording_ || !nextTake_) return;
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
    if (auto result = judge_->judge(file, passage, error))
        e.trace().event("practice", practice::traceDetails(*result));
    else
        e.log().printf("take %s", error.c_str());
}

}  // namespace driver
