#pragma once

#include <string>

namespace engine {

// Persistent key-value store. A key that was never written reads as 0.
//
// Writes reach the store at once, except inside a Batch: then the values are read back
// at once but reach the store together when the outermost batch ends (one file write for
// a file store, a crash meanwhile leaving the previous file whole). Batches nest.
class Settings {
  public:
    virtual ~Settings() = default;
    virtual float getFloat(const std::string& key) const = 0;
    virtual int getInt(const std::string& key) const = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setInt(const std::string& key, int value) = 0;

    class Batch {
      public:
        explicit Batch(Settings& settings) : settings_(settings) { settings_.beginBatch(); }
        ~Batch() { settings_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Settings& settings_;
    };

  protected:
    // A store that writes each value on its own gathers them between these two.
    virtual void beginBatch() {}
    virtual void endBatch() {}
};

}  // namespace engine
