#include "platform/data/Prefabs.h"

#include "platform/core/Object.h"
#include "platform/data/ObjectReader.h"
#include "platform/services/Services.h"

#include <nlohmann/json.hpp>

namespace engine {

bool Prefabs::exists(const std::string& path) const {
    return services_.resources.find(path, {".json"}).has_value();
}

std::shared_ptr<Object> Prefabs::load(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) {
        return it->second;
    }
    auto file = services_.resources.find(path, {".json"});
    if (!file || reading_.count(path)) {
        if (file) {
            services_.log.line("prefab " + path + " contains itself");
        }
        return nullptr;
    }
    LoadProblems problems;
    std::shared_ptr<Object> root;
    if (const auto document = readJsonFile(file->string()); problems.passed(document)) {
        reading_.insert(path);
        root = ObjectReader(file->string(), problems, services_).readPrefab(*document);
        reading_.erase(path);
    }
    for (const auto& line : problems.lines) {
        services_.log.line(line);
    }
    if (root) {
        templates_[path] = root;
    }
    return root;
}

void Prefabs::clear() {
    templates_.clear();
    services_.assets.clear(AssetKind::Prefab);
}

void Prefabs::registerAssetLoader() {
    services_.assets.set(
        AssetKind::Prefab, [this](const std::string& name) { return exists(name); },
        [this](const std::string& name) -> std::shared_ptr<void> { return load(name); });
}

} // namespace engine
