#include "platform/core/Asset.h"

#include <array>

namespace engine {
namespace {

struct Loader {
    AssetLoaders::Exists exists;
    AssetLoaders::Load load;
};

std::array<Loader, 5>& loaders() {
    static std::array<Loader, 5> table;
    return table;
}

} // namespace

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

void AssetLoaders::set(AssetKind kind, Exists exists, Load load) {
    loaders()[static_cast<std::size_t>(kind)] = {std::move(exists), std::move(load)};
}

bool AssetLoaders::hasLoader(AssetKind kind) {
    return static_cast<bool>(loaders()[static_cast<std::size_t>(kind)].load);
}

bool AssetLoaders::exists(AssetKind kind, const std::string& name) {
    const auto& l = loaders()[static_cast<std::size_t>(kind)];
    return l.exists && l.exists(name);
}

std::shared_ptr<void> AssetLoaders::load(AssetKind kind, const std::string& name) {
    const auto& l = loaders()[static_cast<std::size_t>(kind)];
    return l.load ? l.load(name) : nullptr;
}

} // namespace engine
