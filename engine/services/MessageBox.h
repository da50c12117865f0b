#pragma once

#include <string>

namespace engine {

// Shows a message to the user. Returns at once; the backend decides how it is dismissed.
class MessageBox {
  public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& text, const std::string& title) = 0;
};

}  // namespace engine
