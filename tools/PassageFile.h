#pragma once

#include <string>
#include <vector>

namespace tools {

// The demo pack's passage texts: an XML property list whose root is an array of strings,
// with a comment naming each rhyme chapter before its first passage.
class PassageFile {
  public:
    struct Chapter {
        std::string title;
        int firstPassage = 0;
    };

    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& xml, std::string& error);
    const std::vector<std::string>& passages() const { return passages_; }
    const std::vector<Chapter>& chapters() const { return chapters_; }

  private:
    std::vector<std::string> passages_;
    std::vector<Chapter> chapters_;
};

}  // namespace tools
