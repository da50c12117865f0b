// The built `primer` in a real window (Xvfb and a window manager), started as a user starts
// it: the terminal stays clean, and a script's waits take real time.
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "tests/platform/desktop/VirtualDisplay.h"

using namespace desktoptest;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(QuietWindow, AScriptInAWindowPrintsNoTraceAndOneShortWarningAndTakesItsTime) {
    VirtualDisplay x(true);
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    TempDir dir;
    std::ofstream(dir.path("s.txt")) << "wait 1\ntap 512 384\nwait 0.5\n";
    auto run = [&](const std::string& extra) {
        // No sound driver named: SDL looks for a device as for a user, and finds none here.
        // In a sanitizer build the leak report at exit would name the buffers D-Bus keeps
        // for a real window by design (the tests' own process suppresses them).
        std::string cmd =
            "env -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 "
            "DISPLAY=" +
            x.display() + " '" PRIMER_BINARY "' --script '" + dir.path("s.txt") + "' --settings '" +
            dir.path("settings") + "' " + extra + " >'" + dir.path("out") + "' 2>'" +
            dir.path("err") + "' </dev/null";
        auto start = std::chrono::steady_clock::now();
        int status = std::system(cmd.c_str());
        EXPECT_EQ(status, 0) << readAll(dir.path("err"));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double seconds = run("");
    EXPECT_EQ(readAll(dir.path("out")), "") << "no trace unless asked for";
    std::istringstream err(readAll(dir.path("err")));
    int warnings = 0;
    for (std::string line; std::getline(err, line);) {
        EXPECT_EQ(line.rfind("primer: ", 0), 0u) << "only the app's own lines: " << line;
        warnings += line.find("no sound device") != std::string::npos;
    }
    EXPECT_LE(warnings, 1);
    // 1.5 s of frames at 60 a second, each on the real clock (frames that ran fast once
    // made such a script end early).
    EXPECT_GE(seconds, 1.5);

    // Asked for, the trace in a window has the sound lines a headless run has.
    run("--trace '" + dir.path("trace.txt") + "'");
    std::string trace = readAll(dir.path("trace.txt"));
    EXPECT_NE(trace.find(" music play "), std::string::npos) << trace;
    EXPECT_NE(trace.find(" effect "), std::string::npos) << trace;
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
