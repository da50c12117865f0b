/*
 * Keeps items in a map in memory and fails on demand with whichever error text is set.
 */
#include "platform/web/KeyValueStore.h"

namespace web {

std::optional<std::string> MemoryStore::get(const std::string& key, std::string& error) const {
    if (!readError.empty()) {
        error = readError;
        return std::nullopt;
    }
    auto it = items.find(key);
    // A missing key leaves `error` as it was; only a failed read sets it.
    if (it == items.end()) return std::nullopt;
    return it->second;
}

bool MemoryStore::set(const std::string& key, const std::string& value, std::string& error) {
    if (!writeError.empty()) {
        error = writeError;
        return false;
    }
    items[key] = value;
    return true;
}

// Ignores writeError, so it succeeds even while set() fails.
void MemoryStore::setByOther(const std::string& key, const std::string& value) {
    items[key] = value;
    ++othersWriteCount;
}

}  // namespace web
