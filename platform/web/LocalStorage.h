#pragma once

#include "platform/web/KeyValueStore.h"

namespace web {

// The page's localStorage. A browser can switch it off (it then throws on every use) and
// it is small (a few MiB an origin): both come back as errors, never as exceptions.
//
// An item's UTF-16 text crosses as bytes with their length, in UTF-8 that also carries a
// lone surrogate (as three bytes, WTF-8), so a NUL or a broken pair in an item reaches C++
// as it is and a value read and written back is the same, code unit for code unit. The
// storage events of other tabs are counted from the first LocalStorage on.
class LocalStorage : public KeyValueStore {
  public:
    LocalStorage();
    std::optional<std::string> get(const std::string& key, std::string& error) const override;
    [[nodiscard]] bool set(const std::string& key, const std::string& value,
                           std::string& error) override;
    std::uint64_t othersWrites() const override;
};

}  // namespace web
