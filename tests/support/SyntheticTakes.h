#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// Runs a program found on PATH with these arguments (no shell); true when it exits 0.
inline bool runProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool onPath(const std::string& program) {
    return runProgram({"sh", "-c", "command -v " + program});
}

// Takes spoken by espeak-ng's pinyin voice (which reads the characters themselves) and
// changed by sox, as 16-bit mono WAV files at 22050 Hz, the desktop host's rate, with a
// little silence before and after, as a child's take has.
class SyntheticTakes {
  public:
    explicit SyntheticTakes(std::string dir) : dir_(std::move(dir)) {}

    static bool available() { return onPath("espeak-ng") && onPath("sox"); }

    // `text` spoken by `voice` at `wordsPerMinute` and `pitch` (0 to 99).
    std::string speak(const std::string& name, const std::string& text, const std::string& voice,
                      int wordsPerMinute, int pitch) const {
        const std::string textFile = path(name + ".txt"), raw = path(name + ".raw.wav");
        std::ofstream(textFile, std::ios::binary) << text;
        const std::string out = path(name + ".wav");
        if (!runProgram({"espeak-ng", "-v", voice, "-s", std::to_string(wordsPerMinute), "-p",
                         std::to_string(pitch), "-f", textFile, "-w", raw}) ||
            !runProgram({"sox", "-R", "-V1", raw, "-r", "22050", "-c", "1", "-b", "16", out, "pad",
                         "0.4", "0.4"}))
            return {};
        return out;
    }

    // sox `in` to a new take with `effects` (or with `inputs` mixed in before them).
    std::string sox(const std::string& name, std::vector<std::string> argsBeforeOut,
                    const std::vector<std::string>& effects = {}) const {
        const std::string out = path(name + ".wav");
        std::vector<std::string> argv = {"sox", "-R", "-V1"};
        argv.insert(argv.end(), argsBeforeOut.begin(), argsBeforeOut.end());
        argv.insert(argv.end(), {"-r", "22050", "-c", "1", "-b", "16", out});
        argv.insert(argv.end(), effects.begin(), effects.end());
        return runProgram(argv) ? out : std::string();
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

  private:
    std::string dir_;
};

// A WAV file's bytes: 16-bit PCM, or 8-bit when `bits` is 8; `samples` interleaved.
inline std::string wavBytes(int rate, int channels, int bits, const std::vector<int>& samples) {
    auto le = [](std::string& s, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
    };
    const std::uint32_t data = std::uint32_t(samples.size()) * std::uint32_t(bits / 8);
    std::string w = "RIFF";
    le(w, 36 + data, 4);
    w += "WAVEfmt ";
    le(w, 16, 4);
    le(w, 1, 2);
    le(w, std::uint32_t(channels), 2);
    le(w, std::uint32_t(rate), 4);
    le(w, std::uint32_t(rate * channels * bits / 8), 4);
    le(w, std::uint32_t(channels * bits / 8), 2);
    le(w, std::uint32_t(bits), 2);
    w += "data";
    le(w, data, 4);
    for (int s : samples) le(w, std::uint32_t(bits == 8 ? s + 128 : s), bits / 8);
    return w;
}

}  // namespace testsupport
