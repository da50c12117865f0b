#pragma once

#include <string>

namespace engine {

// Persistent key-value store. A key that was never written reads as 0.
class Settings {
  public:
    virtual ~Settings() = default;
    virtual float getFloat(const std::string& key) const = 0;
    virtual int getInt(const std::string& key) const = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
};

}  // namespace engine
