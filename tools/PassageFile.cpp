/*
 * Reads passage texts from a property list and notes at which passage each chapter starts. load()
 * passes the whole file as one string to parse(), which walks the array in document order: a
 * comment sets a pending title, and the next string turns it into a chapter. Both lists are
 * emptied first, and a failure midway leaves what was read until then.
 */
#include "tools/PassageFile.h"

#include <pugixml.hpp>

#include "tools/ManifestText.h"

#include <sstream>

namespace tools {

bool PassageFile::load(const std::string& path, std::string& error) {
    return parseFile(path, error, [this](std::istream& in, std::string& e) {
        std::ostringstream text;
        text << in.rdbuf();
        return parse(text.str(), e);
    });
}

bool PassageFile::parse(const std::string& xml, std::string& error) {
    passages_.clear();
    chapters_.clear();
    // pugixml's default flags drop comments, so parse_comments is added; without it no chapter
    // would be found.
    pugi::xml_document doc;
    auto result =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_comments);
    if (!result) {
        error = std::string("not XML: ") + result.description() + " at byte " +
                std::to_string(result.offset);
        return false;
    }
    pugi::xml_node array = doc.child("plist").child("array");
    if (!array) {
        error = "no <plist><array> root";
        return false;
    }
    std::string pendingTitle;
    for (pugi::xml_node node : array.children()) {
        if (node.type() == pugi::node_comment) {
            // Of several comments in a row the last one wins, and a comment after the last string
            // makes no chapter.
            pendingTitle = trim(node.value());
            continue;
        }
        if (node.type() != pugi::node_element) continue;
        if (std::string(node.name()) != "string") {
            error = std::string("array element ") + std::to_string(passages_.size()) + " is <" +
                    node.name() + ">, not <string>";
            return false;
        }
        if (!pendingTitle.empty()) {
            // Taken before the passage is added, so the size is that passage's index: a comment
            // after three strings gives firstPassage 3.
            chapters_.push_back({pendingTitle, int(passages_.size())});
            pendingTitle.clear();
        }
        // An empty element still adds "", which keeps later indexes in step with the file.
        passages_.push_back(node.child_value());
    }
    return true;
}

}  // namespace tools
