/*
 * Builds command lines for sox and espeak-ng and runs them one after another through
 * ProcessRunner. make() picks the recipe, lets it write into the work folder, and moves the result
 * to the output folder only on success. The recipes share that folder and reuse fixed names in it
 * for their intermediate files, so two makers must not work in the same one at once.
 */
#include "tools/SoundMaker.h"

#include <fstream>

#include "tools/ProcessRunner.h"

namespace tools {

namespace {

// sox applies format options to the file named after them, so these go right before the output
// name.
const std::vector<std::string> kOggOutput = {"-C", "3", "-t", "ogg"};

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

// passages_ is a reference, not a copy: the caller's list must outlive this object.
SoundMaker::SoundMaker(std::filesystem::path outdir, std::filesystem::path workdir,
                       const std::vector<std::string>& passages, bool canSpeak)
    : outdir_(std::move(outdir)),
      workdir_(std::move(workdir)),
      passages_(passages),
      canSpeak_(canSpeak) {}

// sox -n draws from nothing; mono at 22.05 kHz is plenty for these sounds. -R makes
// sox's random numbers (noise, the Ogg stream serial) the same on every run.
std::vector<std::string> SoundMaker::soxFromNothing(const std::string& out) const {
    // The order matters: global options, the null input -n, then the output's rate and channels.
    // Effects go after the output name, so callers append them to the returned list.
    std::vector<std::string> argv = {"sox", "-R", "-V1", "-n", "-r", "22050", "-c", "1"};
    append(argv, kOggOutput);
    argv.push_back(out);
    return argv;
}

// Encodes a 0.05 second tone and goes by the exit status, so a sox that can't be started gives
// false as well. The work folder must already exist.
bool SoundMaker::soxWritesOgg() {
    auto argv = soxFromNothing((workdir_ / "probe.ogg").string());
    append(argv, {"synth", "0.05", "sine", "440"});
    return ProcessRunner::run(argv);
}

bool SoundMaker::make(const SoundEntry& e, std::string& error) {
    const std::string out = (workdir_ / e.name).string();
    bool ok = false;
    switch (e.recipe) {
        case SoundEntry::Recipe::Sox: {
            auto argv = soxFromNothing(out);
            // The entry's words are sox effects, passed on one argument each.
            append(argv, e.args);
            ok = ProcessRunner::run(argv);
            break;
        }
        case SoundEntry::Recipe::Tune:
            ok = makeTune(e, out);
            break;
        case SoundEntry::Recipe::Recite:
            ok = canSpeak_ ? makeRecital(e, out) : makeStandInRecital(out);
            break;
    }
    if (!ok) {
        error = "could not make " + e.name + " (manifest line " + std::to_string(e.line) + ")";
        return false;
    }
    std::error_code ec;
    // Replaces an older file of that name. A rename doesn't copy between filesystems, so both
    // folders need to be on the same one.
    std::filesystem::rename(out, outdir_ / e.name, ec);
    if (ec) error = "cannot move " + e.name + " into " + outdir_.string() + ": " + ec.message();
    return !ec;
}

// Takes the length of a note, the wave shape, then the notes. The arguments 0.3, sine, 440, -, 660
// make note2.wav, note3.wav and note4.wav, which sox then joins in that order. The first two must
// be present, as they are read unchecked.
bool SoundMaker::makeTune(const SoundEntry& e, const std::string& out) {
    const std::string& seconds = e.args[0];
    const std::string& wave = e.args[1];
    std::vector<std::string> join = {"sox", "-R", "-V1"};
    for (std::size_t i = 2; i < e.args.size(); ++i) {
        std::string note = (workdir_ / ("note" + std::to_string(i) + ".wav")).string();
        std::vector<std::string> argv = {"sox", "-R", "-V1", "-n",    "-r",   "22050",
                                         "-c",  "1",  note,  "synth", seconds};
        // A rest is a tone at volume 0, as long as a note and in the same rate and channels, so it
        // keeps the beat and joins like the others.
        if (e.args[i] == "-")
            append(argv, {"sine", "440", "vol", "0"});
        else
            append(argv, {wave, e.args[i], "fade", "q", "0.005", seconds, "0.08", "vol", "0.6"});
        // Runs at once, so the note files exist before the join. The next tune overwrites them.
        if (!ProcessRunner::run(argv)) return false;
        join.push_back(note);
    }
    append(join, kOggOutput);
    join.push_back(out);
    return ProcessRunner::run(join);
}

bool SoundMaker::makeRecital(const SoundEntry& e, const std::string& out) {
    // The text goes through a file, so nothing in it can be taken for an option.
    const std::string text = (workdir_ / "passage.txt").string();
    const std::string wav = (workdir_ / "passage.wav").string();
    {
        // The braces close the file before espeak-ng reads it.
        std::ofstream f(text, std::ios::binary | std::ios::trunc);
        // at() throws on a passage number outside the list, rather than returning false, so the
        // number has to be in range by now.
        f << passages_.at(std::size_t(e.passage()));
        if (!f) return false;
    }
    if (!ProcessRunner::run({"espeak-ng", "-v", voice, "-s", "140", "-f", text, "-w", wav}))
        return false;
    // Converts the speech to the same rate and single channel as the other sounds, with 0.2
    // seconds of silence before it and 0.3 after.
    std::vector<std::string> argv = {"sox", "-R", "-V1", wav, "-r", "22050", "-c", "1"};
    append(argv, kOggOutput);
    append(argv, {out, "pad", "0.2", "0.3"});
    return ProcessRunner::run(argv);
}

// Without a speech synthesiser a passage gets three soft beeps, so the pack stays complete.
bool SoundMaker::makeStandInRecital(const std::string& out) {
    auto argv = soxFromNothing(out);
    // The tremolo swings the volume twice a second at full depth, so 1.5 seconds hold three
    // swells, heard as separate beeps.
    append(argv, {"synth", "1.5", "sine", "523", "tremolo", "2", "100", "fade", "q", "0.05", "1.5",
                  "0.3", "vol", "0.5"});
    return ProcessRunner::run(argv);
}

}  // namespace tools
