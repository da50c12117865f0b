/*
 * Builds pretend machines in temporary folders and checks what desktop::DeviceSigns concludes from
 * their files and environment variables. Each case passes through signsOf, which creates the files
 * and returns a DeviceSigns pointed at that folder, and then expectSigns calls the member function
 * under test and compares its answer.
 */
#include "platform/desktop/DeviceSigns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A machine laid out in a folder: dev/, run/ (the runtime folder), home/, an environment.
struct Machine {
    std::vector<std::string> files;
    // A name left out reads as null, while one mapped to "" reads as an empty string.
    std::map<std::string, std::string> env = {};
};

desktop::DeviceSigns signsOf(const testsupport::TempDir& dir, const Machine& m) {
    for (const std::string& f : m.files) {
        // The stream below creates no folders, so the parents come first; for dev/dri/by-path/x
        // this makes by-path a directory inside dev/dri.
        fs::create_directories(fs::path(dir.path(f)).parent_path());
        std::ofstream(dir.path(f)) << "";
    }
    // The lookup holds its own copy of the variables, so the pointers it returns do not depend on
    // m.
    return desktop::DeviceSigns(
        [env = m.env](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        },
        dir.path("dev"), dir.path("run"), dir.path("home"));
}

struct SignCase {
    Machine machine;
    bool sign;  // what the sign asked about says
    const char* what;
};

// Each machine laid out afresh, the sign asked of it.
void expectSigns(bool (desktop::DeviceSigns::*sign)() const, const std::vector<SignCase>& cases) {
    for (const SignCase& c : cases) {
        // A new folder for each case keeps one case's dev/dri/card0 from changing the next answer,
        // and it lasts until the sign has been asked.
        testsupport::TempDir dir("primer-devices");
        EXPECT_EQ((signsOf(dir, c.machine).*sign)(), c.sign) << c.what;
    }
}

// With card0 present, LIBGL_ALWAYS_SOFTWARE decides by its value: "1" gives true, "0" gives false.
TEST(DeviceSigns, GlIsOnlySoftwareWithoutAnyGpuDeviceOrWhenMesaIsToldSo) {
    expectSigns(
        &desktop::DeviceSigns::glOnlyInSoftware,
        {
            {{}, true, "no device at all"},
            {{{"dev/dri/card0"}}, false, "a DRM card"},
            {{{"dev/dri/renderD128"}}, false, "a render node"},
            {{{"dev/nvidia0"}}, false, "an NVIDIA device"},
            {{{"dev/dri/by-path/x"}}, true, "only a folder of links"},
            {{{"dev/dri/card0"}, {{"LIBGL_ALWAYS_SOFTWARE", "1"}}}, true, "Mesa told to"},
            {{{"dev/dri/card0"}, {{"LIBGL_ALWAYS_SOFTWARE", "0"}}}, false, "Mesa told not to"},
        });
}

// The last letter of the pcm name matters: pcmC0D0c (capture) still leaves no output, pcmC0D0p
// (playback) is one.
TEST(DeviceSigns, NoSoundOutputOnlyWithoutAnyServerDeviceOrConfiguration) {
    expectSigns(&desktop::DeviceSigns::noSoundOutput,
                {
                    {{}, true, "nothing"},
                    {{{"dev/snd/controlC0", "dev/snd/pcmC0D0c"}}, true, "a microphone only"},
                    {{{"dev/snd/pcmC0D0p"}}, false, "an ALSA playback device"},
                    {{{"run/pulse/native"}}, false, "a PulseAudio socket"},
                    {{{"run/pipewire-0"}}, false, "a PipeWire socket"},
                    {{{"dev/shm/jack-1000-0"}}, false, "a JACK server"},
                    {{{"home/.asoundrc"}}, false, "the user's ALSA file"},
                    {{{}, {{"PULSE_SERVER", "tcp:host"}}}, false, "a server named"},
                    {{{}, {{"PULSE_SERVER", ""}}}, true, "a server variable left empty"},
                });
}

}  // namespace
