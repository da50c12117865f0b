/*
 * Drives the app inside a web page through calls the page makes. configure() parses the options,
 * start() builds the target, the launcher and the runner in that order, and frame() then either
 * steps the app by the time between timestamps or plays a slice of the script or tour. Commands
 * pass one at a time through next_ to the runner, while waitFrames_ holds the following one back.
 * frame() and the input entries return at once while target_ is null, and scripted_ shuts out the
 * page's input.
 */
#include "driver/WebSession.h"

#if PRIMER_HAVE_WEB

#include <algorithm>
#include <cassert>

#include "app/design/HostCommands.h"
#include "driver/BuiltInTour.h"
#include "practice/TakeAssessor.h"
#include "practice/WavReader.h"
#include "scenes/SceneRegistry.h"

namespace driver {

bool WebSession::configure(const std::vector<std::string>& args, std::string scriptName) {
    std::string error;
    if (!OptionParser().parse(args, options_, error)) {
        err_ << "primer: " << error << "\n";
        return false;
    }
    scriptName_ = scriptName.empty() ? options_.scriptPath : std::move(scriptName);
    configured_ = true;
    return true;
}

bool WebSession::start() {
    assert(configured_ && !target_ && "WebSession::start: once, after configure()");
    // Repeats the assert's condition for builds with NDEBUG, where the assert is gone.
    if (!configured_ || target_) return false;
    // The tour takes precedence: with both options given, the script file is not opened.
    if (!options_.tourDir.empty()) {
        // The desktop's tour, its pictures named as there ("DIR/1-home.png").
        tour_ = BuiltInTour::forSurface(options_.width, options_.height, options_.tourDir);
        scripted_ = true;
    } else if (!options_.scriptPath.empty()) {
        scripted_ = true;
        // Comes before the target is created, so a bad script fails with no app built.
        if (!loadScript(options_.scriptPath)) return false;
    }
    std::string error;
    std::ostream* trace = options_.tracePath.empty() ? nullptr : &out_;
    target_ = WebTarget::create(options_, trace, error);
    if (!target_) {
        err_ << "primer: " << error << "\n";
        return false;
    }
    launcher_ = std::make_unique<primer::Launcher>(target_->engine());
    if (options_.scene)
        launcher_->setFirstScene([n = options_.scene](engine::Engine& engine) {
            return primer::createSceneLayerScene(engine, n);
        });
    launcher_->rendererInit(options_.width, options_.height);
    target_->setApplication(*launcher_->application());
    runner_ = std::make_unique<ScriptRunner>(*target_, *launcher_->application());
    // Fills next_ ahead of the first frame. With next_ empty and no wait pending, scriptDone() is
    // true and the first slice would end the run before playing a command.
    if (scripted_) fetchNext();
    target_->platform().redraw();
    return true;
}

bool WebSession::loadScript(const std::string& path) {
    std::ifstream check(path, std::ios::binary);
    if (!check) {
        err_ << "primer: cannot read script " << scriptName_ << "\n";
        return false;
    }
    std::string error;
    // A dry run over the whole file: the callback drops each command and asks for the next, so a
    // syntax error near the end is found before the first command plays.
    if (!ScriptParser::forEach(
            check, scriptName_, [](Command&&) { return true; }, error)) {
        err_ << error << "\n";
        return false;
    }
    // `check` has been read through by now, so playing starts from a fresh stream at the top of
    // the file. The member scriptFile_ is declared before stream_ and therefore outlives it.
    scriptFile_.open(path, std::ios::binary);
    if (!scriptFile_) {
        err_ << "primer: cannot read script " << scriptName_ << "\n";
        return false;
    }
    stream_ = std::make_unique<ScriptStream>(scriptFile_, scriptName_);
    return true;
}

void WebSession::fetchNext() {
    if (stream_) {
        Command c;
        if (stream_->next(c)) {
            next_ = std::move(c);
            return;
        }
        next_.reset();
        // Checked before it began; only a file changed since then fails here.
        if (!stream_->error().empty())
            err_ << stream_->error() << " (the script changed while it ran)\n";
        return;
    }
    if (tourNext_ < tour_.commands.size())
        next_ = tour_.commands[tourNext_++];
    else
        next_.reset();
}

void WebSession::playSlice(double seconds) {
    auto& renderer = target_->platform().renderer();
    renderer.setDiscarding(true);
    // Both sides of the comparison are in milliseconds: a slice of 0.012 s ends 12 ms from now.
    // The clock is read between steps, so a long command can overrun it.
    double until = web::WebPlatform::nowMs() + seconds * 1000;
    while (!scriptDone() && runner_->going() && web::WebPlatform::nowMs() < until) {
        // A pending wait is worked off one frame per turn, with the clock tested after each; a
        // wait longer than the slice carries on in the next call through waitFrames_.
        if (waitFrames_ > 0) {
            target_->frame();
            --waitFrames_;
            continue;
        }
        // With waitFrames_ at 0, a script that is not done means next_ holds a command. Fetching
        // the following one first lets a final Wait empty next_ while its frames still keep
        // scriptDone() false.
        Command c = std::move(*next_);
        fetchNext();
        if (c.kind == Command::Kind::Wait)
            waitFrames_ = runner_->framesFor(c.seconds);
        else
            runner_->run(c);
    }
    renderer.setDiscarding(false);
    target_->platform().redraw();
    // Reached by running out of commands or by the runner stopping early; ended_ makes the closing
    // steps run once.
    if ((scriptDone() || !runner_->going()) && !ended_) {
        ended_ = true;
        // The trace may write into out_, so it is flushed first and the stream after it; the page
        // hears of the end when both are done.
        target_->flushTrace();  // the lines after the last frame: probes, input
        out_.flush();
        if (!target_->traceFailure().empty())
            err_ << "primer: cannot write trace: " << target_->traceFailure() << "\n";
        target_->platform().tellScriptEnded();
    }
}

void WebSession::frame(double stamp) {
    if (!target_ || !visible_ || ended_) return;
    if (scripted_) {
        playSlice(kScriptSliceSeconds);
    } else {
        double interval = target_->engine().director().animationInterval();
        // Timestamps are in milliseconds: 1000 then 1016 gives a step of 0.016 s, while a gap of
        // 5000 ms is cut to 0.25 s. With no earlier stamp the step is the director's own interval.
        double dt = lastStamp_ < 0 ? interval : std::min(kMaxStep, (stamp - lastStamp_) / 1000);
        lastStamp_ = stamp;
        // A repeated or earlier timestamp runs no frame, but it has already become the base for
        // the next step.
        if (dt <= 0) return;
        target_->frame(dt);
    }
    // Told after the frame has run. A script short enough to finish in its first slice therefore
    // reports its end before this.
    if (!firstFrameTold_) {
        firstFrameTold_ = true;
        target_->platform().tellFirstFrame();
    }
}

void WebSession::touch(int phase, int id, float x, float y) {
    if (!target_ || scripted_) return;  // a script's run takes no other input
    using P = engine::TouchDispatcher::Phase;
    auto own = std::find(ownTouches_.begin(), ownTouches_.end(), id);
    auto& platform = target_->platform();
    std::optional<engine::Vec2> at = platform.toSurface({x, y});
    if (phase == int(P::Began)) {
        // Dropped when it starts off the surface or its id is already down, so an id is in
        // ownTouches_ at most once.
        if (!at || own != ownTouches_.end()) return;
        ownTouches_.push_back(id);
    } else {
        if (own == ownTouches_.end()) return;
        // The id is released here so that a later touch may reuse it; `own` is not valid after the
        // erase.
        if (phase == int(P::Ended) || phase == int(P::Cancelled)) ownTouches_.erase(own);
        if (!at) at = platform.toSurfaceClamped({x, y});  // a finger that slid onto a bar
    }
    // The qualified call picks the base version and so bypasses WebTarget's override, which would
    // pass the touch to an open dialog.
    target_->RunTarget::touch(P(phase), id, *at);
}

void WebSession::wheel(float x, float y, float notchesX, float notchesY) {
    if (!target_ || scripted_) return;
    if (std::optional<engine::Vec2> at = target_->platform().toSurface({x, y}))
        target_->wheel(*at, {notchesX, notchesY});
}

void WebSession::keyBack() {
    if (!target_ || scripted_) return;
    target_->engine().director().keyBack();
}

void WebSession::voiceEnded(const std::string& what) {
    if (!target_ || scripted_) return;
    target_->engine().javaHost().inbox().post({primer::kVoiceEnded, what});
}

std::optional<std::string> WebSession::assessTake(const std::int16_t* pcm, std::size_t count,
                                                  int rate) {
    if (!target_) return std::nullopt;
    engine::Engine& e = target_->engine();
    const int passage = e.shownIndex().current();
    std::string error;
    if (passage == engine::ShownIndex::kNone) error = "no passage is shown";
    // The samples arrive without a WAV header, so the reader's rate limits are applied here. A bad
    // rate replaces the message about a missing passage.
    if (rate < practice::WavReader::kMinRate || rate > practice::WavReader::kMaxRate)
        error = std::to_string(rate) + " Hz";
    if (!recitations_) recitations_ = std::make_unique<Recitations>(e.assets(), e.log());
    // Any error found so far skips the lookup, leaving a null recitation and the message for the
    // log line below.
    const practice::Recitation* recitation =
        error.empty() ? recitations_->of(passage, error) : nullptr;
    if (!recitation) {
        e.log().printf("take not judged: %s", error.c_str());
        return std::nullopt;
    }
    return practice::toJson(
        practice::TakeAssessor::assess16(*recitation, pcm, count, rate, passage));
}

void WebSession::setVisible(bool visible) {
    // A repeated report of the same state is dropped, so the app's background and foreground calls
    // stay paired.
    if (!target_ || visible == visible_) return;
    visible_ = visible;
    auto* app = launcher_->application();
    if (!visible) {
        app->applicationDidEnterBackground();
    } else {
        app->applicationWillEnterForeground();
        lastStamp_ = -1;  // the time hidden does not count
    }
    target_->flushTrace();  // a hidden page runs no frame that would write them
}

}  // namespace driver

#endif
