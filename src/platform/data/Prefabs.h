#pragma once

#include <memory>
#include <string>

namespace engine {

class Object;

// Templates read from prefab files under assets/Resources ("Boards/Pair"
// is Resources/Boards/Pair.json), read once and kept. Problems in a file
// are logged; a file that cannot be read gives no template.
class Prefabs {
public:
    static std::shared_ptr<Object> load(const std::string& path);
    static bool exists(const std::string& path);
    // Forgets the templates read so far (tests, and a changed assets folder).
    static void clear();
    // Makes "prefab:" fields load through here.
    static void registerAssetLoader();
};

} // namespace engine
