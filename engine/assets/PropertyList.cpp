/*
 * Turns an XML property list whose root value is an array into a list of strings. load reads the
 * file within a size limit and hands its bytes to parse, which checks the root, then the array,
 * then each element. Failures are told through error_ in the returned list; a file that cannot be
 * used at all leaves the strings empty, while wrong elements inside the array leave the others
 * readable.
 */
#include "engine/assets/PropertyList.h"

#include <pugixml.hpp>

namespace engine {

namespace {

// All the text of an element: its character data and CDATA sections in order.
std::string textOf(const pugi::xml_node& element) {
    std::string text;
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

}  // namespace

PropertyList PropertyList::parse(std::string_view bytes) {
    PropertyList list;
    pugi::xml_document doc;
    // Whitespace-only text is kept, so "<string> </string>" is one space; the whitespace
    // between the array's elements is text outside them and is passed over below.
    pugi::xml_parse_result result =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata,
                        pugi::encoding_auto);
    if (!result) {
        list.error_ = std::string("not XML: ") + result.description() + " at byte " +
                      std::to_string(result.offset);
        return list;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "plist") {
        list.error_ = "the root element is <" + std::string(root.name()) + ">, not <plist>";
        return list;
    }
    // Kept whitespace can be the first child here, so the first element is looked for.
    pugi::xml_node value =
        root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    // With no element the node is null and its name empty, so this one comparison catches both
    // cases.
    if (std::string_view(value.name()) != "array") {
        list.error_ = value ? "the root value is <" + std::string(value.name()) + ">, not <array>"
                            : "the plist holds no value";
        return list;
    }
    std::size_t bad = 0;
    for (pugi::xml_node element : value.children()) {
        if (element.type() != pugi::node_element) continue;
        if (std::string_view(element.name()) == "string") {
            list.strings_.push_back(textOf(element));
            continue;
        }
        if (bad++ == 0)
            list.error_ = "element " + std::to_string(list.strings_.size()) + " is <" +
                          element.name() + ">, not <string>";
        // An empty string holds the place of a wrong element, so later strings keep their index
        // and size() above is the element's zero-based position. A string "a", an integer and a
        // true give "a", "", "" and "element 1 is <integer>, not <string> (and 1 more not
        // strings)".
        list.strings_.emplace_back();
    }
    if (bad > 1) list.error_ += " (and " + std::to_string(bad - 1) + " more not strings)";
    return list;
}

PropertyList PropertyList::load(const AssetFiles& assets, const std::string& name,
                                std::uint64_t maxBytes) {
    // Set only when size is the reason, which tells the two failures apart.
    std::optional<std::uint64_t> tooLarge;
    std::optional<std::string> bytes = assets.readWithin(name, maxBytes, &tooLarge);
    if (!bytes) {
        PropertyList list;
        list.error_ = tooLarge ? AssetLimits::tooLarge(*tooLarge, maxBytes) + ", not read"
                               : "missing or unreadable";
        return list;
    }
    return parse(*bytes);
}

}  // namespace engine
