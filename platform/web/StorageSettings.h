#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <variant>

#include "engine/store/FileSettings.h"
#include "engine/base/Log.h"
#include "engine/services/Settings.h"
#include "engine/services/Trace.h"
#include "platform/web/KeyValueStore.h"

namespace web {

// Settings in one item of a browser's storage, written as the settings file is ("KEY
// float|int VALUE" lines), so it reads with the same robustness: a damaged item keeps
// every line that can still be read, the item as it was is kept aside under
// "<item>.damaged-N" (a new N each time, up to FileSettings::kMaxDamagedCopies) and the
// readable lines are written back. One write replaces the whole item, so a reader never
// sees a part of one.
//
// Other tabs of the page share the item, so a write reads it again and lays over it only
// the keys this one changed since its last write (what another tab wrote in between
// stays), and a read after another tab's write reads the item again first.
//
// A storage that cannot be read (switched off) or written (full) leaves the values in
// memory for the rest of the run, with one log line saying so. Inside a Settings::Batch
// the values change and are traced at once, and the item is written once, at the end of
// the outermost batch.
class StorageSettings : public engine::Settings {
  public:
    StorageSettings(KeyValueStore& store, std::string item, engine::Log& log, engine::Trace& trace);

    float getFloat(const std::string& key) const override {
        catchUp();
        return engine::FileSettings::floatOf(values_, key);
    }
    int getInt(const std::string& key) const override {
        catchUp();
        return engine::FileSettings::intOf(values_, key);
    }
    void setFloat(const std::string& key, float value) override;
    void setInt(const std::string& key, int value) override;

    // False once the storage failed and the values live in memory only.
    bool persistent() const { return persistent_; }

  protected:
    void beginBatch() override { ++batchDepth_; }
    void endBatch() override;

  private:
    using Values = engine::FileSettings::Values;

    void load();
    void save();
    // The item's values: its readable lines, or none; false when the storage cannot be
    // read. A damaged item is kept aside and logged, and `rewrite` set.
    bool readItem(Values& out, bool& rewrite);
    [[nodiscard]] bool write(const Values& values);
    // After another tab's write: the item read again, this one's unsaved keys over it.
    void catchUp() const;
    void set(const std::string& key, std::variant<float, int> value, const std::string& shown);
    // The damaged item under a name no earlier copy has; the name, or empty.
    std::string keepAside(const std::string& text);
    void damaged(const std::string& why, const std::string& text);
    void lost(const std::string& what, const std::string& error);

    KeyValueStore& store_;
    std::string item_;
    engine::Log& log_;
    mutable Values values_;
    engine::Trace& trace_;
    bool persistent_ = true;
    int batchDepth_ = 0;
    std::set<std::string> changed_;         // keys set since the last write
    mutable std::uint64_t othersSeen_ = 0;  // the store's othersWrites() when last read
};

}  // namespace web
