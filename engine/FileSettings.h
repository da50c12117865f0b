#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Trace.h"

namespace engine {

// Settings kept in a small text file, one "KEY float|int VALUE" line each. Every write
// replaces the file atomically (a temporary file, then rename), so an interrupted write
// leaves the previous file whole. A file that cannot be parsed is moved aside to
// "<file>.corrupt" and the store starts empty. An empty path keeps the values in memory.
class FileSettings : public Settings {
  public:
    FileSettings(std::string path, Log& log, Trace& trace);

    float getFloat(const std::string& key) const override;
    int getInt(const std::string& key) const override;
    void setFloat(const std::string& key, float value) override;
    void setInt(const std::string& key, int value) override;

    // Parses the text of a settings file; false if it is malformed.
    static bool parse(const std::string& text,
                      std::map<std::string, std::variant<float, int>>& out);
    static std::string serialize(const std::map<std::string, std::variant<float, int>>& values);

  private:
    void load();
    void save();

    std::string path_;
    Log& log_;
    Trace& trace_;
    std::map<std::string, std::variant<float, int>> values_;
};

}  // namespace engine
