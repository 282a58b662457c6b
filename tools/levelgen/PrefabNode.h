#pragma once

#include "BoardGeometry.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace levelgen {

using Json = nlohmann::ordered_json;

// One object of a prefab file, built in memory and written out once.
struct PrefabNode {
    std::string name;
    bool active = true;
    Json rect = Json::object();
    Json components = Json::array();
    std::vector<PrefabNode> children;

    PrefabNode& add(PrefabNode child);
    PrefabNode& component(Json value);
};

// An object centred at `at` (relative to the parent's anchor point) of the
// given size; `anchor` picks that point in the parent's rectangle.
PrefabNode placed(std::string name, Point at, float width, float height, Point anchor = {0.5f, 0.5f});

// Component records as the scene loader reads them. Every graphic on a board
// is drawn only; the pillar's own hit area is the one tap target.
Json image(const std::string& sprite, const std::string& color = "#FFFFFF");
Json text(const std::string& value, const std::string& font, float size, const std::string& color);

// The prefab file: the root object, one object a line, children
// indented under their parent, numbers rounded to hundredths so the output
// is the same on every build.
std::string prefabText(const PrefabNode& root);

} // namespace levelgen
