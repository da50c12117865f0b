/*
 * Follows a path of tags down the running scene and puts the node it reaches into one line of
 * text. details() joins the two steps, find() and describe(), and writes "missing" when the path
 * leads nowhere, so a probe gives a line either way.
 */
#include "driver/Probe.h"

#include "driver/Script.h"
#include "engine/ui/ControlSlider.h"
#include "engine/base/Format.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"

namespace driver {

// Null for no running scene, a scene without children or an empty path, as well as for a tag not
// found on the way. The node still belongs to the tree, so the pointer must not outlive it there.
engine::Node* Probe::find(const engine::Director& director, const std::vector<int>& tags) {
    engine::Scene* scene = director.runningScene();
    if (!scene || scene->children().empty() || tags.empty()) return nullptr;
    engine::Node* node = scene->children().front().get();
    for (int tag : tags) {
        node = node->getChildByTag(tag);
        if (!node) return nullptr;
    }
    return node;
}

std::string Probe::describe(const engine::Node& n) {
    using engine::formatNumber;
    auto pair = [](float a, float b) {
        return "(" + formatNumber(a) + "," + formatNumber(b) + ")";
    };
    // One trace line a probe: text stops at its first line break.
    auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
    engine::Rect box = n.boundingBox();
    std::string extra;
    // These tests are separate, not a chain of else: a table view is a scroll view too and gets
    // both its offset and its rows. Their order fixes the order of the extras in the trace line.
    if (auto* label = dynamic_cast<const engine::Label*>(&n))
        extra += " text=" + firstLine(label->string());
    if (auto* view = dynamic_cast<const engine::ScrollView*>(&n))
        extra += " offset=" + pair(view->contentOffset().x, view->contentOffset().y);
    if (auto* table = dynamic_cast<const engine::TableView*>(&n))
        extra +=
            " rows=" + std::to_string(table->rowsInUse()) + "/" + std::to_string(table->rowCount());
    if (auto* slider = dynamic_cast<const engine::ControlSlider*>(&n))
        extra += " value=" + formatNumber(slider->value()) +
                 " range=" + pair(slider->minimumValue(), slider->maximumValue());
    if (auto* toggle = dynamic_cast<const engine::MenuItemToggle*>(&n))
        extra += " state=" + std::to_string(toggle->selectedIndex());
    return "image=" + firstLine(n.describe()) + " pos=" + pair(n.position().x, n.position().y) +
           " scale=" + pair(n.scaleX(), n.scaleY()) + " rot=" + formatNumber(n.rotation()) +
           " visible=" + (n.isVisible() ? "1" : "0") +
           " opacity=" + std::to_string(int(n.opacity())) + " box=(" + formatNumber(box.origin.x) +
           "," + formatNumber(box.origin.y) + "," + formatNumber(box.size.width) + "," +
           formatNumber(box.size.height) + ")" + extra;
}

std::string Probe::details(const engine::Director& director, const std::vector<int>& tags) {
    const engine::Node* node = find(director, tags);
    return formatTagPath(tags) + " " + (node ? describe(*node) : "missing");
}

}  // namespace driver
