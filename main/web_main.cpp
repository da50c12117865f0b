// The page's entry points (web/page.js calls them): a session is started with the
// command line's flags and then driven by the page's animation frames and events. The
// page keeps the session's handle; nothing here is global. The build exports them by name
// (web/CMakeLists.txt).
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/WebSession.h"

using driver::WebSession;

extern "C" {

// Flags one a line. Null, with one line on the console, when the session cannot start.
WebSession* primer_web_start(const char* flags) {
    std::vector<std::string> args;
    std::istringstream lines(flags ? flags : "");
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) args.push_back(line);
    auto* session = new WebSession(std::cout, std::cerr);
    if (session->start(args)) return session;
    delete session;
    return nullptr;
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

void primer_web_visible(WebSession* session, int visible) {
    session->setVisible(visible != 0);
}

}  // extern "C"
