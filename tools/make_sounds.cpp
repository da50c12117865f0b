// Makes the demo sound pack and its passage texts: every sound of the manifest as Ogg
// Vorbis (sox; espeak-ng for the recitations) and a copy of lrc.plist, into the output
// folder. Without sox the pack gets no sounds, and without espeak-ng the recitations are
// stand-in tones: the build goes on, with a message saying so and what to install. Only a
// complete pack writes the stamp, so an incomplete one is made again on the next build.
// Usage: make_sounds <sounds.manifest> <lrc.plist> <outdir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/PassageFile.h"
#include "tools/ProcessRunner.h"
#include "tools/SoundMaker.h"
#include "tools/SoundManifest.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStamp = ".sounds-stamp";
constexpr const char* kMissing = ".sounds-missing";

int fail(const std::string& message) {
    std::fprintf(stderr, "make_sounds: %s\n", message.c_str());
    return 1;
}

void note(const std::string& message) {
    std::printf("make_sounds: %s\n", message.c_str());
    std::fflush(stdout);
}

bool copyAtomically(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::path part = to.string() + ".part";
    fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(part, to, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_sounds <sounds.manifest> <lrc.plist> <outdir>\n");
        return 2;
    }
    std::string error;
    tools::SoundManifest manifest;
    if (!manifest.load(argv[1], error)) return fail(error);
    tools::PassageFile passages;
    if (!passages.load(argv[2], error)) return fail(error);
    for (const auto& e : manifest.entries()) {
        if (e.recipe == tools::SoundEntry::Recipe::Recite &&
            e.passage() >= int(passages.passages().size()))
            return fail(e.name + " recites passage " + e.args[0] + ", but " + argv[2] + " has " +
                        std::to_string(passages.passages().size()));
    }

    const fs::path outdir = argv[3], workdir = outdir / ".sound-work";
    std::error_code ec;
    fs::remove(outdir / kStamp, ec);
    fs::create_directories(workdir, ec);
    if (ec) return fail("cannot create " + workdir.string() + ": " + ec.message());
    if (!copyAtomically(argv[2], outdir / "lrc.plist"))
        return fail("cannot copy " + std::string(argv[2]) + " into " + outdir.string());

    const bool canSpeak = tools::ProcessRunner::onPath("espeak-ng");
    tools::SoundMaker maker(outdir, workdir, passages.passages(), canSpeak);
    if (!tools::ProcessRunner::onPath("sox") || !maker.soxWritesOgg()) {
        std::string why =
            "sox with Ogg Vorbis support was not found, so the demo pack has no sounds; "
            "install sox, libsox-fmt-all and espeak-ng (scripts/deps.sh does)";
        note(why);
        std::ofstream(outdir / kMissing) << why << "\n";
        fs::remove_all(workdir, ec);
        return 0;
    }
    fs::remove(outdir / kMissing, ec);
    if (!canSpeak)
        note(
            "espeak-ng was not found, so the passage recordings are stand-in tones; "
            "install espeak-ng (scripts/deps.sh does) for spoken passages");

    const auto& entries = manifest.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::printf("[%zu/%zu] %s\n", i + 1, entries.size(), entries[i].name.c_str());
        std::fflush(stdout);
        if (!maker.make(entries[i], error)) return fail(error);
    }
    fs::remove_all(workdir, ec);
    if (canSpeak) std::ofstream(outdir / kStamp) << "complete\n";
    return 0;
}
