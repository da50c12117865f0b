// primer_soak: random input across every screen, with invariants (see soak/Soak.h).
//   primer_soak [--events N] [--seed S] [--per-run N] [--assets DIR] [--trace FILE]
// Prints what it ran and found; exits 1 when an invariant broke.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "soak/Soak.h"

int main(int argc, char** argv) {
    soak::SoakOptions o;
    o.assetDir = PRIMER_DEFAULT_ASSETS;
    // Takes a flag and its value two at a time; the i + 1 bound keeps argv[i + 1] a real argument.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        const char* v = argv[i + 1];
        if (flag == "--events")
            o.events = std::strtoull(v, nullptr, 10);
        else if (flag == "--seed")
            o.seed = std::uint32_t(std::strtoul(v, nullptr, 10));
        else if (flag == "--per-run")
            o.eventsPerRun = std::max<std::uint64_t>(1, std::strtoull(v, nullptr, 10));
        else if (flag == "--assets")
            o.assetDir = v;
        else if (flag == "--trace")
            o.firstTracePath = v;
        else {
            std::fprintf(stderr, "primer_soak: unknown flag %s\n", argv[i]);
            return 2;
        }
    }
    namespace fs = std::filesystem;
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and dir holds the
    // real directory name afterwards.
    std::string dir = (fs::temp_directory_path() / "primer-soak-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::perror("primer_soak: mkdtemp");
        return 2;
    }
    // The settings file lives in this run's own fresh directory, so no earlier run's values can
    // change what a seed gives.
    o.settingsPath = dir + "/settings";

    auto start = std::chrono::steady_clock::now();
    soak::SoakReport r = soak::Soak::run(o);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // With an error_code, remove_all reports a failed cleanup there instead of throwing, so the
    // report below is still printed.
    std::error_code ec;
    fs::remove_all(dir, ec);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "soak seed %u: %llu events in %llu runs, %llu frames, %.1f s (%.0f events/s, the "
        "first run twice)\n",
        o.seed, (unsigned long long)r.events, (unsigned long long)r.runs,
        (unsigned long long)r.frames, seconds, double(r.events) / seconds);
    // Linux gives ru_maxrss in kilobytes, so 204800 prints as 200 MB.
    std::printf("most nodes %zu, running actions %zu, touch handlers %zu; peak memory %ld MB\n",
                r.maxNodes, r.maxActions, r.maxTouchDelegates, usage.ru_maxrss / 1024);
    for (const std::string& p : r.problems) std::printf("BROKEN: %s\n", p.c_str());
    // Exit code 1 is kept for broken invariants; an unknown flag or a missing temporary directory
    // gives 2.
    if (!r.problems.empty()) return 1;
    std::printf("all invariants held; trace %016llx\n", (unsigned long long)r.firstTraceHash);
    return 0;
}
