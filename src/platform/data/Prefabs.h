#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

class Object;
class Services;

// Templates read from prefab files under assets/Resources ("Boards/Pair"
// is Resources/Boards/Pair.json), read once and kept for the run that owns
// them. Problems in a file are logged; a file that cannot be read gives no
// template.
class Prefabs {
public:
    // Reads files through `services` (its resources, component types and
    // assets) and logs there.
    explicit Prefabs(Services& services) : services_(services) {}
    Prefabs(const Prefabs&) = delete;
    Prefabs& operator=(const Prefabs&) = delete;

    std::shared_ptr<Object> load(const std::string& path);
    bool exists(const std::string& path) const;
    // Whether `path` was read and kept since the last clear.
    bool isCached(const std::string& path) const { return templates_.contains(path); }
    // Forgets the templates read so far (a changed assets folder).
    void clear();
    // Makes "prefab:" fields load through here.
    void registerAssetLoader();

private:
    Services& services_;
    std::map<std::string, std::shared_ptr<Object>> templates_;
    // Prefabs being read right now: a prefab that contains itself would never end.
    std::set<std::string> reading_;
};

} // namespace engine
