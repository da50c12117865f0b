/*
 * Forwards sound calls to the page's script object. An upload passes a table of channel pointers,
 * while the voice and bus calls are folded into two script functions, told by a small number which
 * action is meant. Arguments an action does not use are passed as zero.
 */
#include "platform/web/BrowserSoundOutput.h"

#include <emscripten.h>

#include <vector>

namespace web {

namespace {

// A page without the sound script plays nothing: every call is then a no-op. (No "===" or
// "!==" in these bodies: clang-format splits them, which breaks the page's script.)
EM_JS(int, primer_sound_upload, (int rate, int channels, const float* const* rows, int frames), {
    if (typeof primerSound == "undefined") return 0;
    var views = [];
    for (var c = 0; c < channels; ++c) {
        // `rows` is a byte address, but the heap views count in 4-byte elements, hence the shifts:
        // with rows at 4096, channel 1's pointer is read from element 1025.
        var p = HEAPU32[(rows >> 2) + c] >> 2;
        // A subarray is a window on the WebAssembly memory, not a copy, so it can be relied on
        // only until upload returns.
        views.push(HEAPF32.subarray(p, p + frames));
    }
    return primerSound.upload(rate, views);
});

EM_JS(void, primer_sound_voice, (int what, unsigned voice, int buffer, int loop, int bus), {
    if (typeof primerSound == "undefined") return;
    if (what == 0)
        primerSound.start(voice, buffer, !!loop, bus);
    else if (what == 1)
        primerSound.stop(voice);
    else if (what == 2)
        primerSound.pause(voice);
    else
        primerSound.resume(voice);
});

EM_JS(void, primer_sound_bus, (int what, int bus, float volume), {
    if (typeof primerSound == "undefined") return;
    if (what == 0)
        primerSound.stopBus(bus);
    else if (what == 1)
        primerSound.pauseBus(bus);
    else if (what == 2)
        primerSound.resumeBus(bus);
    else
        primerSound.setVolume(bus, volume);
});

// The order must match the numbers tested in primer_sound_voice. Its last branch is a plain else,
// so a new action without its own test there would resume the voice.
enum VoiceCall { kStart, kStop, kPause, kResume };
enum BusCall { kStopBus, kPauseBus, kResumeBus, kVolume };

int busNumber(SoundOutput::Bus bus) {
    return bus == SoundOutput::Bus::Music ? 0 : 1;
}

}  // namespace

SoundOutput::Buffer BrowserSoundOutput::upload(const DecodedSound& sound) {
    std::vector<const float*> rows;
    for (const auto& c : sound.channels) rows.push_back(c.data());
    // Each channel is read for the same number of frames, so none may be shorter than
    // sound.frames().
    return primer_sound_upload(sound.rate, int(rows.size()), rows.data(), int(sound.frames()));
}

void BrowserSoundOutput::start(std::uint32_t voice, Buffer buffer, bool loop, Bus bus) {
    primer_sound_voice(kStart, voice, buffer, loop ? 1 : 0, busNumber(bus));
}

void BrowserSoundOutput::stop(std::uint32_t voice) {
    primer_sound_voice(kStop, voice, 0, 0, 0);
}

void BrowserSoundOutput::pause(std::uint32_t voice) {
    primer_sound_voice(kPause, voice, 0, 0, 0);
}

void BrowserSoundOutput::resume(std::uint32_t voice) {
    primer_sound_voice(kResume, voice, 0, 0, 0);
}

void BrowserSoundOutput::stopBus(Bus bus) {
    primer_sound_bus(kStopBus, busNumber(bus), 0);
}

void BrowserSoundOutput::pauseBus(Bus bus) {
    primer_sound_bus(kPauseBus, busNumber(bus), 0);
}

void BrowserSoundOutput::resumeBus(Bus bus) {
    primer_sound_bus(kResumeBus, busNumber(bus), 0);
}

void BrowserSoundOutput::setVolume(Bus bus, float volume) {
    primer_sound_bus(kVolume, busNumber(bus), volume);
}

}  // namespace web
