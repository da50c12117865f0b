// What a host hands over in place of the machine's own parts (engine::PlatformSupply):
// assets as bytes with their size asked first, and its log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/shell/Launcher.h"
#include "driver/BuiltInWalk.h"
#include "driver/HeadlessTarget.h"
#include "driver/ScriptRunner.h"
#include "engine/assets/DirectoryAssets.h"
#include "tests/support/MemoryAssets.h"
#include "tests/support/RecordingLogSink.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Level = engine::LogSink::Level;

// The demo pack as a phone's package holds it: bytes by name, no folder.
testsupport::MemoryAssets demoPackInMemory() {
    // Each key is the file's path under the pack's root, so the map answers to the names the
    // engine would ask a folder for.
    testsupport::MemoryAssets pack;
    for (const auto& entry : fs::recursive_directory_iterator(PRIMER_TEST_ASSETS)) {
        // The recursive walk yields folders too; they hold no bytes of their own and would
        // otherwise become entries.
        if (!entry.is_regular_file()) continue;
        // Binary mode keeps the bytes exact where text mode would translate line ends.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // generic_string() puts forward slashes in the key on every platform, so a file in a
        // subfolder has the same name everywhere.
        pack.files[fs::relative(entry.path(), PRIMER_TEST_ASSETS).generic_string()] = bytes.str();
    }
    return pack;
}

// The built-in walk on a headless platform; the trace it leaves.
std::vector<std::string> walk(headless::HeadlessOptions options) {
    // The target is declared first because the launcher runs on its engine, and so it is also
    // destroyed last.
    driver::HeadlessTarget target(options);
    primer::Launcher launcher(target.engine());
    launcher.rendererInit(1024, 768);
    // The script is made for the same 1024 by 768 surface that rendererInit was given; the two
    // sizes have to change together.
    driver::ScriptRunner(target, *launcher.application())
        .run(driver::BuiltInWalk::forSurface(1024, 768));
    return target.platform().trace().lines();
}

TEST(PlatformSupply, AssetsAsBytesRunTheWalkAsTheFolderDoesAndTheHostsLogHearsEveryLine) {
    headless::HeadlessOptions fromFolder;
    fromFolder.assetDir = PRIMER_TEST_ASSETS;
    std::vector<std::string> want = walk(fromFolder);

    testsupport::MemoryAssets pack = demoPackInMemory();
    testsupport::RecordingLogSink log;
    headless::HeadlessOptions hosted;
    // A folder that does not exist means a matching trace can only come from the bytes in the
    // pack.
    hosted.assetDir = "/no/such/folder";
    // The supply holds plain pointers to these locals, so both must outlive the walk that uses
    // them.
    hosted.supply.assets = &pack;
    hosted.supply.log = &log;
    std::vector<std::string> got = walk(hosted);
    EXPECT_EQ(got, want) << "the same pictures, sounds and texts from bytes as from files";

    std::vector<std::string> logged;
    // A trace line has the log text after " log ", which is 5 characters long. In "0.000 log
    // width:1024" the mark is found at 5, so the text starts at 10. Lines of other kinds have no
    // such mark and are passed over.
    for (const std::string& line : got)
        if (auto at = line.find(" log "); at != std::string::npos)
            logged.push_back(line.substr(at + 5));
    // Stops the test here if nothing was logged, since front() on an empty list below would be
    // undefined, and two empty lists would compare equal.
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(log.at(Level::Debug), logged) << "every log line, in order, and nothing else";
    EXPECT_EQ(log.at(Level::Debug).front(), "width:1024.000000 height:768.000000");
}

TEST(PlatformSupply, WarningsReachTheHostsLogAsWarnings) {
    engine::NullTrace trace;
    testsupport::RecordingLogSink sink;
    headless::TraceLog hosted(trace, /*echo=*/false, true, &sink);
    hosted.write("a debug line");
    hosted.warn("no sound device");
    EXPECT_EQ(sink.at(Level::Debug), std::vector<std::string>{"a debug line"});
    EXPECT_EQ(sink.at(Level::Warning), std::vector<std::string>{"no sound device"});
    // The log's own lines keep both levels together in the order written, while the sink keeps
    // them apart.
    EXPECT_EQ(hosted.lines(), (std::vector<std::string>{"a debug line", "no sound device"}));
}

TEST(PlatformSupply, SizesComeWithoutTheBytesAndMatchThem) {
    testsupport::TempDir dir;
    std::ofstream(dir.path("five.txt"), std::ios::binary) << "12345";
    // The stream is a temporary that closes at once, leaving a file of zero bytes on disk before
    // any size is asked.
    std::ofstream(dir.path("empty.txt"), std::ios::binary);
    fs::create_directories(dir.path("sub"));
    engine::DirectoryAssets folder({dir.path()});
    testsupport::MemoryAssets memory;
    memory.files = {{"five.txt", "12345"}, {"empty.txt", ""}};
    struct Case {
        const char* name;
        // No value means there is no such asset, while 0 is an asset that exists and is empty;
        // callers must be able to tell the two apart.
        std::optional<std::uint64_t> size;
    };
    const Case cases[] = {
        {"five.txt", 5},
        {"empty.txt", 0},
        {"missing.txt", std::nullopt},
        {"sub", std::nullopt},  // a folder is no asset
        {"../five.txt", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(folder.size(c.name), c.size);
        if (std::string(c.name) != "sub") {
            EXPECT_EQ(memory.size(c.name), c.size);
        }
        // Reading has to agree with the size asked beforehand: bytes come back exactly when a size
        // did, and as many of them as it said.
        auto bytes = folder.readFile(c.name);
        EXPECT_EQ(bytes.has_value(), c.size.has_value());
        if (bytes) {
            EXPECT_EQ(bytes->size(), *c.size);
        }
    }
}

}  // namespace
