#pragma once

#include "platform/web/KeyValueStore.h"

namespace web {

// The page's localStorage. A browser can switch it off (it then throws on every use) and
// it is small (a few MiB an origin): both come back as errors, never as exceptions.
class LocalStorage : public KeyValueStore {
  public:
    std::optional<std::string> get(const std::string& key, std::string& error) const override;
    [[nodiscard]] bool set(const std::string& key, const std::string& value,
                           std::string& error) override;
};

}  // namespace web
