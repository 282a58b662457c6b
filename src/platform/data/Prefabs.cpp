/*
 * Loads prefab files as object templates and caches them by path, so later loads of a path share
 * one object. A load tries the cache, then finds, parses and builds the file, while a set of paths
 * in progress catches a prefab that leads back to itself. Failures are not cached, so the next
 * call tries again.
 */
#include "platform/data/Prefabs.h"

#include "platform/core/Asset.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/data/ObjectReader.h"
#include "platform/data/Resources.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<Object>>& cache() {
    static std::map<std::string, std::shared_ptr<Object>> templates;
    return templates;
}

// Prefabs being read right now: a prefab that contains itself would never end.
std::set<std::string>& reading() {
    static std::set<std::string> paths;
    return paths;
}

} // namespace

bool Prefabs::exists(const std::string& path) { return Resources::find(path, {".json"}).has_value(); }

std::shared_ptr<Object> Prefabs::load(const std::string& path) {
    if (auto it = cache().find(path); it != cache().end()) {
        return it->second;
    }
    auto file = Resources::find(path, {".json"});
    // Either the file is missing, which is not logged here, or it is already being read further up
    // the call stack.
    if (!file || reading().count(path)) {
        if (file) {
            Log::line("prefab " + path + " contains itself");
        }
        return nullptr;
    }
    LoadProblems problems;
    std::shared_ptr<Object> root;
    if (const auto document = readJsonFile(file->string()); problems.passed(document)) {
        reading().insert(path);
        root = ObjectReader(file->string(), problems).readPrefab(*document);
        reading().erase(path);
    }
    for (const auto& line : problems.lines) {
        Log::line(line);
    }
    // A template built despite problems is cached too, so its problems are logged only once until
    // clear().
    if (root) {
        cache()[path] = root;
    }
    return root;
}

void Prefabs::clear() { cache().clear(); }

void Prefabs::registerAssetLoader() {
    AssetLoaders::set(
        AssetKind::Prefab, [](const std::string& name) { return exists(name); },
        [](const std::string& name) -> std::shared_ptr<void> { return load(name); });
}

} // namespace engine
