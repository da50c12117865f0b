#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace web {

// Named strings kept across runs (the browser's localStorage). Either call can fail: the
// storage is switched off, or full; `error` then says why.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    // The item's value; nothing when it is not there or on failure (then `error` is set).
    virtual std::optional<std::string> get(const std::string& key, std::string& error) const = 0;
    [[nodiscard]] virtual bool set(const std::string& key, const std::string& value,
                                   std::string& error) = 0;
    // How many writes other pages of the origin (other tabs) made to the storage since this
    // one opened: a copy read when the count was lower may be out of date.
    virtual std::uint64_t othersWrites() const = 0;
};

// A store in memory; it can be told to fail, as a browser's storage fails.
class MemoryStore : public KeyValueStore {
  public:
    std::optional<std::string> get(const std::string& key, std::string& error) const override;
    [[nodiscard]] bool set(const std::string& key, const std::string& value,
                           std::string& error) override;
    std::uint64_t othersWrites() const override { return othersWriteCount; }

    // What another tab does: sets the item and counts the write.
    void setByOther(const std::string& key, const std::string& value);

    std::map<std::string, std::string> items;
    std::uint64_t othersWriteCount = 0;
    std::string readError;   // non-empty: every get fails with it
    std::string writeError;  // non-empty: every set fails with it
};

}  // namespace web
