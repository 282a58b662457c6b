/*
 * Keeps one entry per asset kind, indexed by the enum's value, with the two callbacks and the
 * results read so far. A load looks in the cache first and calls the read callback only for a name
 * it has not met.
 */
#include "platform/core/Asset.h"

namespace engine {

const char* assetKindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Sprite:
        return "sprite";
    case AssetKind::Clip:
        return "clip";
    case AssetKind::Material:
        return "material";
    case AssetKind::Prefab:
        return "prefab";
    case AssetKind::Font:
        return "font";
    }
    return "?";
}

void AssetLoaders::set(AssetKind kind, Exists exists, Read read) {
    // The empty last member replaces the old cache along with the callbacks.
    loaders_[static_cast<std::size_t>(kind)] = {std::move(exists), std::move(read), {}};
}

bool AssetLoaders::hasLoader(AssetKind kind) const {
    return static_cast<bool>(loaders_[static_cast<std::size_t>(kind)].read);
}

bool AssetLoaders::exists(AssetKind kind, const std::string& name) const {
    const auto& l = loaders_[static_cast<std::size_t>(kind)];
    return l.exists && l.exists(name);
}

std::shared_ptr<void> AssetLoaders::load(AssetKind kind, const std::string& name) {
    auto& l = loaders_[static_cast<std::size_t>(kind)];
    if (!l.read) {
        return nullptr;
    }
    // The test is for the name, not the pointer: a null stored by a failed read is a hit too and
    // comes back without a second read.
    if (auto it = l.cache.find(name); it != l.cache.end()) {
        return it->second;
    }
    // Read before inserting: a prefab's read loads the assets it names.
    auto asset = l.read(name);
    l.cache[name] = asset;
    return asset;
}

bool AssetLoaders::isCached(AssetKind kind, const std::string& name) const {
    return loaders_[static_cast<std::size_t>(kind)].cache.contains(name);
}

void AssetLoaders::clear(AssetKind kind) {
    // Drops only the cache's share; an asset that someone else still holds lives on.
    loaders_[static_cast<std::size_t>(kind)].cache.clear();
}

void AssetLoaders::clear() {
    for (auto& l : loaders_) {
        l.cache.clear();
    }
}

} // namespace engine
