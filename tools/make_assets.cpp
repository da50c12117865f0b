// Draws the demo image pack: one PNG per manifest entry, into the output folder.
// Usage: make_assets [--captions] [--labels FONT FAMILY] <images.manifest> <outdir>
//   --captions  writes each picture's short name in its corner (for layout work)
//   --labels    draws the pictures' words in Chinese, in that face of that font file
//               (without it they are drawn in round Latin capitals)
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "tools/ImageManifest.h"
#include "tools/PictureDrawer.h"
#include "tools/PngWriter.h"

int main(int argc, char** argv) {
    using tools::PictureDrawer;
    PictureDrawer::Captions captions = PictureDrawer::Captions::Off;
    std::unique_ptr<tools::OutlineFont> labels;
    for (;;) {
        if (argc > 1 && std::strcmp(argv[1], "--captions") == 0) {
            captions = PictureDrawer::Captions::On;
            --argc, ++argv;
        } else if (argc > 3 && std::strcmp(argv[1], "--labels") == 0) {
            std::string error;
            labels = tools::OutlineFont::loadFile(argv[2], argv[3], error);
            if (!labels) {
                std::fprintf(stderr, "make_assets: %s\n", error.c_str());
                return 1;
            }
            argc -= 3, argv += 3;
        } else {
            break;
        }
    }
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: make_assets [--captions] [--labels FONT FAMILY] <images.manifest> "
                     "<outdir>\n");
        return 2;
    }
    tools::ImageManifest manifest;
    std::string error;
    if (!manifest.load(argv[1], error)) {
        std::fprintf(stderr, "make_assets: %s\n", error.c_str());
        return 1;
    }
    for (const auto& e : manifest.entries()) {
        if (!PictureDrawer::knowsKind(e.kind)) {
            std::fprintf(stderr, "make_assets: %s: line %d: unknown picture kind '%s' for %s\n",
                         argv[1], e.line, e.kind.c_str(), e.name.c_str());
            return 1;
        }
    }
    const std::filesystem::path outdir = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(outdir, ec);
    if (ec) {
        std::fprintf(stderr, "make_assets: cannot create %s: %s\n", outdir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    const auto& entries = manifest.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        std::printf("[%zu/%zu] %s\n", i + 1, entries.size(), e.name.c_str());
        std::fflush(stdout);
        auto bytes = tools::PngWriter::encode(PictureDrawer::draw(e, captions, labels.get()));
        if (!tools::PngWriter::writeFile((outdir / e.name).string(), bytes)) {
            std::fprintf(stderr, "make_assets: cannot write %s\n", (outdir / e.name).c_str());
            return 1;
        }
    }
    return 0;
}
