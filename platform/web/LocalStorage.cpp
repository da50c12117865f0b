#include "platform/web/LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/web/JsString.h"

namespace web {

namespace {

// The answer in a _malloc'd buffer of `*length` bytes: "v" and the value, "m" for a
// missing item, "e" and the error. The value as UTF-8, each lone surrogate as the three
// bytes its code point would take, every other code unit as it is (NUL too).
// clang-format off
EM_JS(char*, primer_storage_get, (const char* key, int* length), {
    var answer;
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        answer = value === null ? "m" : "v" + value;
    } catch (e) {
        answer = "e" + (e && e.name ? e.name : String(e));
    }
    var p = _malloc(3 * answer.length + 1), n = p;
    for (var i = 0; i < answer.length; ++i) {
        var c = answer.charCodeAt(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < answer.length) {
            var d = answer.charCodeAt(i + 1);
            if (d >= 0xDC00 && d < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
                ++i;
            }
        }
        if (c < 0x80) {
            HEAPU8[n++] = c;
        } else if (c < 0x800) {
            HEAPU8[n++] = 0xC0 | c >> 6;
            HEAPU8[n++] = 0x80 | c & 63;
        } else if (c < 0x10000) {
            HEAPU8[n++] = 0xE0 | c >> 12;
            HEAPU8[n++] = 0x80 | c >> 6 & 63;
            HEAPU8[n++] = 0x80 | c & 63;
        } else {
            HEAPU8[n++] = 0xF0 | c >> 18;
            HEAPU8[n++] = 0x80 | c >> 12 & 63;
            HEAPU8[n++] = 0x80 | c >> 6 & 63;
            HEAPU8[n++] = 0x80 | c & 63;
        }
    }
    HEAP32[length >> 2] = n - p;
    return p;
});
// clang-format on

// `length` bytes of `value`, read as primer_storage_get writes them, stored under `key`.
// Empty on success, else the error's name.
// clang-format off
EM_JS(char*, primer_storage_set, (const char* key, const char* value, int length), {
    var units = [], i = value, end = value + length;
    while (i < end) {
        var b = HEAPU8[i++], c = 0xFFFD;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC0 && b < 0xE0 && i < end) {
            c = (b & 31) << 6 | HEAPU8[i++] & 63;
        } else if (b >= 0xE0 && b < 0xF0 && i + 1 < end) {
            c = (b & 15) << 12 | (HEAPU8[i] & 63) << 6 | HEAPU8[i + 1] & 63;
            i += 2;
        } else if (b >= 0xF0 && i + 2 < end) {
            c = (b & 7) << 18 | (HEAPU8[i] & 63) << 12 | (HEAPU8[i + 1] & 63) << 6 |
                HEAPU8[i + 2] & 63;
            i += 3;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            units.push(0xD800 + (c >> 10), 0xDC00 + (c & 1023));
        } else {
            units.push(c);
        }
    }
    var text = "";
    for (var at = 0; at < units.length; at += 8192)
        text += String.fromCharCode.apply(null, units.slice(at, at + 8192));
    var answer = "";
    try {
        window.localStorage.setItem(UTF8ToString(key), text);
    } catch (e) {
        answer = e && e.name ? e.name : String(e);
    }
    return allocateUTF8(answer);
});
// clang-format on

// The storage events of other tabs, counted on the page's window.
// clang-format off
EM_JS(void, primer_storage_watch, (), {
    if (window.primerStorageWrites !== undefined) return;
    window.primerStorageWrites = 0;
    window.addEventListener("storage", function () { ++window.primerStorageWrites; });
});

EM_JS(double, primer_storage_writes, (), {
    return window.primerStorageWrites || 0;
});
// clang-format on

}  // namespace

LocalStorage::LocalStorage() {
    primer_storage_watch();
}

std::optional<std::string> LocalStorage::get(const std::string& key, std::string& error) const {
    int length = 0;
    char* bytes = primer_storage_get(key.c_str(), &length);
    std::string answer(bytes, std::size_t(length));
    std::free(bytes);
    if (answer.starts_with("v")) return answer.substr(1);
    if (answer.starts_with("e")) error = answer.substr(1);
    return std::nullopt;
}

bool LocalStorage::set(const std::string& key, const std::string& value, std::string& error) {
    error = takeJsString(primer_storage_set(key.c_str(), value.data(), int(value.size())));
    return error.empty();
}

std::uint64_t LocalStorage::othersWrites() const {
    return std::uint64_t(primer_storage_writes());
}

}  // namespace web
