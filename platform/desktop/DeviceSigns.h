#pragma once

#include <functional>
#include <string>

namespace desktop {

// What the machine shows of its GPU and sound devices, read from the file system and the
// environment without opening anything: enough to skip a probe whose answer is certain.
// `env` looks a variable up (null when unset); the folders stand for /dev and the user's
// runtime folder, so that a test can lay out a machine of its own.
class DeviceSigns {
  public:
    using Env = std::function<const char*(const char*)>;

    DeviceSigns(Env env, std::string devDir, std::string runtimeDir, std::string homeDir)
        : env_(std::move(env)),
          dev_(std::move(devDir)),
          runtime_(std::move(runtimeDir)),
          home_(std::move(homeDir)) {}
    // This process's own: the real environment, /dev, $XDG_RUNTIME_DIR (or /run/user/UID)
    // and $HOME.
    static DeviceSigns ofThisMachine();

    // GL here can only draw on the processor: Mesa is told to (LIBGL_ALWAYS_SOFTWARE), or
    // there is no GPU device at all (no DRM card or render node, no NVIDIA device). Then
    // SDL's own software renderer is the one to use, and no GL context need be made to
    // find that out.
    bool glOnlyInSoftware() const;
    // No sound output can be there: no sound server's socket (PulseAudio, PipeWire, JACK)
    // and none named in the environment, no ALSA playback device, no ALSA file of the
    // user's that might lead elsewhere. Then SDL's real drivers would each be tried in
    // vain before the silent one.
    bool noSoundOutput() const;

  private:
    bool anyEntryStartingWith(const std::string& dir, const std::string& prefix,
                              const std::string& suffix = "") const;
    bool exists(const std::string& path) const;

    Env env_;
    std::string dev_, runtime_, home_;
};

}  // namespace desktop
