// Draws the web app's icons into a folder: icon-192.png and icon-512.png.
// Usage: make_icons <outdir>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/AppIcon.h"
#include "tools/PngWriter.h"

// Returns 2 for wrong usage and 1 at the first icon that cannot be written; an icon written before
// that stays in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons <outdir>\n");
        return 2;
    }
    const std::filesystem::path outdir = argv[1];
    std::error_code ec;
    // This overload reports through ec instead of throwing; ec is not read, so the write below
    // decides the exit code.
    std::filesystem::create_directories(outdir, ec);
    for (int side : {192, 512}) {
        std::string path = (outdir / ("icon-" + std::to_string(side) + ".png")).string();
        if (!tools::PngWriter::writeFile(path, tools::PngWriter::encode(tools::AppIcon::draw(side)))) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
