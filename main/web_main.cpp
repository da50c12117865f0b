// The page's entry points (web/page.js calls them): a session is started with the
// command line's flags and then driven by the page's animation frames and events. The
// page keeps the session's handle; nothing here is global. The build exports them by name
// (web/CMakeLists.txt).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "driver/Script.h"
#include "driver/WebSession.h"

using driver::WebSession;

extern "C" {

// The page's flags, `count` strings, each one argument whatever it holds. Null, with one
// line on the console, when they are bad; the page then loads nothing.
WebSession* primer_web_open(int count, const char* const* args, const char* scriptName) {
    std::vector<std::string> list(args, args + (count > 0 ? count : 0));
    auto* session = new WebSession(std::cout, std::cerr);
    if (session->configure(list, scriptName ? scriptName : "")) return session;
    delete session;
    return nullptr;
}

// With the files in place: reads the script, launches the app. 0, with one line on the
// console, when it cannot; nothing runs then.
int primer_web_start(WebSession* session) {
    return session->start() ? 1 : 0;
}

// The largest script the page hands over, in bytes.
double primer_web_script_limit() {
    return double(driver::ScriptParser::kMaxBytes);
}

void primer_web_frame(WebSession* session, double timestampMs) {
    session->frame(timestampMs);
}

void primer_web_touch(WebSession* session, int phase, int id, float x, float y) {
    session->touch(phase, id, x, y);
}

void primer_web_wheel(WebSession* session, float x, float y, float notchesX, float notchesY) {
    session->wheel(x, y, notchesX, notchesY);
}

void primer_web_key_back(WebSession* session) {
    session->keyBack();
}

void primer_web_voice_ended(WebSession* session, const char* what) {
    session->voiceEnded(what ? what : "");
}

void primer_web_visible(WebSession* session, int visible) {
    session->setVisible(visible != 0);
}

int primer_web_shown_index(WebSession* session) {
    return session ? session->shownIndex() : -1;
}

// A take (`count` 16-bit samples at `rate`) held against the passage shown: its result as
// one JSON line, in memory the page frees, or null (the log says why).
char* primer_web_assess_take(WebSession* session, const std::int16_t* pcm, int count, int rate) {
    std::optional<std::string> json =
        session->assessTake(pcm, count > 0 ? std::size_t(count) : 0, rate);
    if (!json) return nullptr;
    char* out = static_cast<char*>(std::malloc(json->size() + 1));
    if (out) std::memcpy(out, json->c_str(), json->size() + 1);
    return out;
}

}  // extern "C"
