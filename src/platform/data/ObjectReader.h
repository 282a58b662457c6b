#pragma once

#include "platform/core/Result.h"
#include "platform/data/FieldReader.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class Component;
class Object;
class Services;

// Builds object trees (not yet live) from scene and prefab files. An object
// is written as
//   {"name": "Play", "tag": "Untagged", "active": true,
//    "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//             "position": [0, 0], "size": [100, 100], "z": 0, "scale": [1, 1, 1]},
//    "components": [{"type": "Button", "onClick": [...]}],
//    "children": [...]}
// or as a copy of a prefab with {"prefab": "Boards/Pair", "name": ..., "rect": ...}.
// Fields are read once the whole tree exists, so references may point
// anywhere in it.
class ObjectReader {
public:
    // `file` names the file in problem lines; component types, prefabs and
    // assets are those of `services`.
    ObjectReader(std::string file, LoadProblems& problems, Services& services);

    // A scene file: {"objects": [...]}. References are paths from the scene
    // root: the first name is a top-level object's.
    std::vector<std::shared_ptr<Object>> readScene(const nlohmann::json& document);
    // A prefab file: one object. References are paths relative to its root
    // ("." is the root itself).
    std::shared_ptr<Object> readPrefab(const nlohmann::json& document);

private:
    struct Pending {
        Component* component;
        const nlohmann::json* fields;
        std::string where;
    };

    std::shared_ptr<Object> build(const nlohmann::json& description, const std::string& path);
    void readRect(Object& object, const nlohmann::json& rect, const std::string& where);
    void applyFields(const FieldReader::ObjectResolver& resolve);

    std::string file_;
    LoadProblems& problems_;
    Services& services_;
    std::vector<Pending> pending_;
};

// Reads and parses a JSON file, or says why it cannot ("path: cannot be read").
Result<nlohmann::json> readJsonFile(const std::string& path);

} // namespace engine
