// primer_soak: random input across every screen, with invariants (see soak/Soak.h).
//   primer_soak [--events N] [--seed S] [--per-run N] [--assets DIR] [--trace FILE]
// Prints what it ran and found; exits 1 when an invariant broke, 2 for a bad command line.
#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "soak/Soak.h"

namespace {

const char* kUsage =
    "usage: primer_soak [--events N] [--seed S] [--per-run N] [--assets DIR] [--trace FILE]\n"
    "Random input across every screen, checking invariants after each event.\n"
    "  --events N    events in all (default 10000)\n"
    "  --seed S      the random input's seed (default 1)\n"
    "  --per-run N   events before the app is closed and launched afresh (default 2000)\n"
    "  --assets DIR  the asset pack (default: the build's demo pack)\n"
    "  --trace FILE  the first run's trace, written there too\n"
    "Exits 0 when every invariant held, 1 when one broke, 2 for a bad command line.\n";

// A whole number from `text`, at most `max`; false for anything else ("", "-1", "12x").
bool number(const char* text, std::uint64_t max, std::uint64_t& out) {
    // from_chars stops at the first character that is no digit, so "12x" leaves r.ptr short of
    // `end`; a number too big for 64 bits sets r.ec. `out` may already be written when the answer
    // is false for exceeding `max`, so use it only on true.
    const char* end = text + std::strlen(text);
    auto r = std::from_chars(text, end, out);
    return r.ec == std::errc() && r.ptr == end && end != text && out <= max;
}

// Fills `o` from the command line; the exit code when the program is to stop at once.
std::optional<int> parse(int argc, char** argv, soak::SoakOptions& o) {
    auto bad = [](const std::string& why) {
        std::fprintf(stderr, "primer_soak: %s\n%s", why.c_str(), kUsage);
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Known flags are sorted out before the value is looked for, so an unknown flag in last
        // place is reported as unknown, not as lacking a value.
        bool known = flag == "--events" || flag == "--seed" || flag == "--per-run" ||
                     flag == "--assets" || flag == "--trace";
        if (!known) return bad("unknown flag " + flag);
        if (i + 1 == argc) return bad(flag + " needs a value");
        // Steps over the value, so the loop's own ++i lands on the next flag; the check above
        // keeps this inside argv.
        const char* v = argv[++i];
        std::uint64_t n = 0;
        if (flag == "--assets") {
            o.assetDir = v;
        } else if (flag == "--trace") {
            o.firstTracePath = v;
        } else if (flag == "--seed") {
            // The limit makes the narrowing to 32 bits below lossless. Unlike the two counts, a
            // seed of 0 is accepted.
            if (!number(v, UINT32_MAX, n))
                return bad("--seed takes a whole number, not " + std::string(v));
            o.seed = std::uint32_t(n);
        } else {
            // Only --events and --per-run get here, and both refuse 0.
            if (!number(v, UINT64_MAX, n) || n == 0)
                return bad(flag + " takes a whole number above 0, not " + std::string(v));
            (flag == "--events" ? o.events : o.eventsPerRun) = n;
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    soak::SoakOptions o;
    o.assetDir = PRIMER_DEFAULT_ASSETS;
    // Tests whether there is a code, not its value: --help gives 0 and must still stop the
    // program. The default asset directory is set before this so that --assets can replace it.
    if (std::optional<int> code = parse(argc, argv, o)) return *code;
    namespace fs = std::filesystem;
    // mkdtemp overwrites the six X's in place, so the path has to be a writable string; afterwards
    // `dir` holds the name of the new directory.
    std::string dir = (fs::temp_directory_path() / "primer-soak-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::perror("primer_soak: mkdtemp");
        return 2;
    }
    o.settingsPath = dir + "/settings";

    auto start = std::chrono::steady_clock::now();
    soak::SoakReport r = soak::Soak::run(o);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // With an error code remove_all reports a failure instead of throwing, so a directory left
    // behind does not cost the report.
    std::error_code ec;
    fs::remove_all(dir, ec);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "soak seed %u: %llu events in %llu runs, %llu frames, %.1f s (%.0f events/s, the "
        "first run twice)\n",
        o.seed, (unsigned long long)r.events, (unsigned long long)r.runs,
        (unsigned long long)r.frames, seconds, double(r.events) / seconds);
    // Linux counts ru_maxrss in kilobytes: 204800 prints as 200 MB.
    std::printf("most nodes %zu, running actions %zu, touch handlers %zu; peak memory %ld MB\n",
                r.maxNodes, r.maxActions, r.maxTouchDelegates, usage.ru_maxrss / 1024);
    for (const std::string& p : r.problems) std::printf("BROKEN: %s\n", p.c_str());
    // The figures and every problem are printed before this exit; the trace hash appears only when
    // nothing broke.
    if (!r.problems.empty()) return 1;
    std::printf("all invariants held; trace %016llx\n", (unsigned long long)r.firstTraceHash);
    return 0;
}
