#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Trace.h"

namespace engine {

// Settings kept in a small text file, one "KEY float|int VALUE" line each.
//
// Every write goes to a temporary file of its own (named after the file, this process and
// a random part), which then replaces the file by a rename: a reader, also in another
// process, sees the previous file or the new one, never a part. Temporary files that a
// crashed process left behind are removed when a store opens.
//
// A damaged file keeps every line that can still be read: the others are dropped, each
// logged, the file as it was is copied aside to "<file>.damaged-N" (a new N each time, so
// an earlier copy is never overwritten) and the readable lines are written back at once.
// An empty file (only an interrupted write leaves one) and a file larger than kMaxBytes
// are damaged as a whole. An empty path keeps the values in memory.
class FileSettings : public Settings {
  public:
    using Values = std::map<std::string, std::variant<float, int>>;
    struct DroppedLine {
        int number;  // 1-based
        std::string text;
    };

    static constexpr std::size_t kMaxBytes = 64 * 1024;  // a few keys need a few lines
    static constexpr int kMaxDamagedCopies = 20;

    FileSettings(std::string path, Log& log, Trace& trace);

    float getFloat(const std::string& key) const override;
    // A float read as an integer is cut toward zero and clamped to the int range; NaN
    // reads as 0, like a key that is not there.
    int getInt(const std::string& key) const override;
    void setFloat(const std::string& key, float value) override;
    void setInt(const std::string& key, int value) override;

    // Reads the text of a settings file: every line that can be read goes into `out`
    // (a later line of a key wins); the lines that cannot are returned.
    static std::vector<DroppedLine> parse(std::string_view text, Values& out);
    static std::string serialize(const Values& values);

  private:
    void load();
    void save();
    void removeStaleTemporaries();
    // Keeps the damaged file under a name no other copy has: a copy of `bytes` when they
    // are `whole`, else the file itself moved. The name, or empty.
    std::string keepAside(std::string_view bytes, bool whole);
    void damaged(const std::string& why, std::string_view bytes, bool whole);

    std::string path_;
    Log& log_;
    Trace& trace_;
    Values values_;
};

}  // namespace engine
