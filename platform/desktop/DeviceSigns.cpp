/*
 * Judges from environment variables and file names alone whether GL could draw only on the
 * processor and whether sound output is impossible. Both answers go through the injected lookup
 * and folders, while ofThisMachine fills these in from the running process. The sound check says
 * yes only after every sign of a device or server is absent, so one sign is enough to leave the
 * normal probing on.
 */
#include "platform/desktop/DeviceSigns.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace desktop {

namespace fs = std::filesystem;

DeviceSigns DeviceSigns::ofThisMachine() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string runtimeDir =
        runtime && *runtime ? std::string(runtime) : "/run/user/" + std::to_string(::getuid());
    const char* home = std::getenv("HOME");
    return DeviceSigns([](const char* name) { return std::getenv(name); }, "/dev", runtimeDir,
                       home ? home : "");
}

bool DeviceSigns::exists(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool DeviceSigns::anyEntryStartingWith(const std::string& dir, const std::string& prefix,
                                       const std::string& suffix) const {
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    // A missing or unreadable folder sets ec, which ends the loop and counts as no entry instead
    // of throwing.
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(suffix)) return true;
    }
    return false;
}

bool DeviceSigns::glOnlyInSoftware() const {
    // Unset, empty and "0" all leave the decision to the device files; "1" settles it at once.
    if (const char* soft = env_("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::string(soft) != "0")
        return true;
    bool gpu = anyEntryStartingWith(dev_ + "/dri", "card") ||
               anyEntryStartingWith(dev_ + "/dri", "renderD") || exists(dev_ + "/nvidia0");
    return !gpu;
}

bool DeviceSigns::noSoundOutput() const {
    for (const char* named : {"PULSE_SERVER", "PIPEWIRE_REMOTE", "JACK_DEFAULT_SERVER", "AUDIODEV"})
        if (const char* v = env_(named); v && *v) return false;
    if (exists(runtime_ + "/pulse/native") || exists(runtime_ + "/pipewire-0")) return false;
    // ALSA's playback devices are pcmC<card>D<device>p; JACK's server keeps files in shm.
    if (anyEntryStartingWith(dev_ + "/snd", "pcmC", "p")) return false;
    if (anyEntryStartingWith(dev_ + "/shm", "jack")) return false;
    if (!home_.empty() && exists(home_ + "/.asoundrc")) return false;
    return true;
}

}  // namespace desktop
