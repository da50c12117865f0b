/*
 * Calls a function of the page's host object and tells the caller whether there was one. The
 * script's outcome comes back as a single string, from which the result, the trace event and the
 * log line are all made.
 */
#include "platform/web/PageHost.h"

#include <emscripten.h>

#include "platform/web/JsString.h"

namespace web {

namespace {

// "" when called, "-" when the page has no such function, else what it threw.
// clang-format off
EM_JS(char*, primer_host_call, (const char* name, const char* argument), {
    var answer = "";
    var host = window.primerHost;
    var method = UTF8ToString(name);
    if (!host || typeof host[method] !== "function") {
        answer = "-";
    } else {
        try {
            host[method](UTF8ToString(argument));
        } catch (e) {
            // The fallback keeps a throw with an empty message from reading as success, which is
            // the empty answer.
            answer = String(e && e.message ? e.message : e) || "error";
        }
    }
    return allocateUTF8(answer);
});
// clang-format on

}  // namespace

bool PageHost::callStaticStringMethod(const engine::JavaStaticMethod& method,
                                      const std::string& argument) {
    std::string answer = method == served_
                             ? takeJsString(primer_host_call(method.name.c_str(), argument.c_str()))
                             : "-";
    bool called = answer != "-";
    trace_.event("host", (called ? "" : "skipped ") + method.name + " " + argument);
    // With an answer such as "TypeError", `called` is true: the failure is logged and the caller
    // still gets true.
    if (called && !answer.empty())
        log_.printf("host %s %s failed: %s", method.name.c_str(), argument.c_str(), answer.c_str());
    return called;
}

}  // namespace web
