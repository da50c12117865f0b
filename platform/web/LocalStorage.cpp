#include "platform/web/LocalStorage.h"

#include <emscripten.h>

#include "platform/web/JsString.h"

namespace web {

namespace {

// The answer as one string: "v" and the value, "m" for a missing item, "e" and the error.
// clang-format off
EM_JS(char*, primer_storage_get, (const char* key), {
    var answer;
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        answer = value === null ? "m" : "v" + value;
    } catch (e) {
        answer = "e" + (e && e.name ? e.name : String(e));
    }
    return allocateUTF8(answer);
});
// clang-format on

// Empty on success, else the error's name.
// clang-format off
EM_JS(char*, primer_storage_set, (const char* key, const char* value), {
    var answer = "";
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    } catch (e) {
        answer = e && e.name ? e.name : String(e);
    }
    return allocateUTF8(answer);
});
// clang-format on

}  // namespace

std::optional<std::string> LocalStorage::get(const std::string& key, std::string& error) const {
    std::string answer = takeJsString(primer_storage_get(key.c_str()));
    if (answer.starts_with("v")) return answer.substr(1);
    if (answer.starts_with("e")) error = answer.substr(1);
    return std::nullopt;
}

bool LocalStorage::set(const std::string& key, const std::string& value, std::string& error) {
    error = takeJsString(primer_storage_set(key.c_str(), value.c_str()));
    return error.empty();
}

}  // namespace web
