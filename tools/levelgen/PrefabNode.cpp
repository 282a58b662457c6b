/*
 * Builds a tree of scene objects in memory and prints it as JSON. placed, image and text prepare
 * nodes and component records, add and component attach them, and prefabText walks the tree
 * recursively. Json keeps keys in the order they were inserted, so the order of the assignments
 * here is the order in the output.
 */
#include "PrefabNode.h"

#include <cmath>

namespace levelgen {

namespace {

// Whole numbers are written as integers, the rest to two decimals.
Json number(float value) {
    // Rounding in double keeps the printed figure short: 0.1f comes out as 0.1, 0.125 as 0.13, and
    // 3.999 as the integer 4.
    const double rounded = std::round(static_cast<double>(value) * 100) / 100;
    if (rounded == std::floor(rounded)) {
        return static_cast<int64_t>(rounded);
    }
    return rounded;
}

void write(std::string& out, const PrefabNode& node, int depth) {
    Json head = Json::object();
    head["name"] = node.name;
    if (!node.active) {
        head["active"] = false;
    }
    if (!node.rect.empty()) {
        head["rect"] = node.rect;
    }
    if (!node.components.empty()) {
        head["components"] = node.components;
    }
    std::string line = head.dump();
    if (node.children.empty()) {
        out += line;
        return;
    }
    // Takes off the closing brace so that the children can be spliced in by hand, which gives one
    // object per line. The name is present in each head, so the comma that follows is valid.
    line.pop_back();
    out += line + ", \"children\": [\n";
    const std::string indent(static_cast<size_t>(depth + 1) * 2, ' ');
    for (size_t i = 0; i < node.children.size(); ++i) {
        out += indent;
        // The child writes no indent of its own; depth serves its children and its closing
        // bracket.
        write(out, node.children[i], depth + 1);
        out += i + 1 < node.children.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + "]}";
}

} // namespace

PrefabNode& PrefabNode::add(PrefabNode child) {
    children.push_back(std::move(child));
    // The reference points into the vector, so a further add to the same parent may invalidate it.
    // Finish one child before adding its sibling.
    return children.back();
}

PrefabNode& PrefabNode::component(Json value) {
    components.push_back(std::move(value));
    return *this;
}

PrefabNode placed(std::string name, Point at, float width, float height, Point anchor) {
    PrefabNode node;
    node.name = std::move(name);
    // A centred anchor is left out of the output; 0.5 is exact in binary, so the direct comparison
    // is reliable.
    if (anchor.x != 0.5f || anchor.y != 0.5f) {
        node.rect["anchorMin"] = Json::array({number(anchor.x), number(anchor.y)});
        node.rect["anchorMax"] = Json::array({number(anchor.x), number(anchor.y)});
    }
    node.rect["position"] = Json::array({number(at.x), number(at.y)});
    node.rect["size"] = Json::array({number(width), number(height)});
    return node;
}

Json image(const std::string& sprite, const std::string& color) {
    Json out = Json::object();
    out["type"] = "Image";
    // White is omitted. The comparison is by text, so "#ffffff" would be written out.
    if (color != "#FFFFFF") {
        out["color"] = color;
    }
    out["raycastTarget"] = false;
    out["sprite"] = "sprite:" + sprite;
    return out;
}

Json text(const std::string& value, const std::string& font, float size, const std::string& color) {
    Json out = Json::object();
    out["type"] = "Text";
    out["color"] = color;
    out["raycastTarget"] = false;
    out["text"] = value;
    out["font"] = "font:" + font;
    out["fontSize"] = number(size);
    out["alignment"] = "Center";
    return out;
}

std::string prefabText(const PrefabNode& root) {
    std::string out;
    write(out, root, 0);
    out += "\n";
    return out;
}

} // namespace levelgen
