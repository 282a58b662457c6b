#pragma once

#include <ostream>
#include <string>

namespace engine {

class Services;
class World;

// Scenes written as files: assets/Scenes/<name>.json.
class SceneFiles {
public:
    // Makes `world` load scenes without a registered builder from their files.
    static void install(World& world);
    // Reads the scene file `name` into `world` (after the old scene is gone).
    // False when there is no such file; problems in it are logged.
    static bool load(World& world, const std::string& name);
};

// Reads every scene file and every prefab file in the assets folder of
// `services`, with its component types and asset loaders, and writes one
// line per problem to `out`: unknown types and fields, values of the wrong
// kind, unresolved references and missing assets. Returns the number of
// problems found.
int validateAssets(Services& services, std::ostream& out);

} // namespace engine
