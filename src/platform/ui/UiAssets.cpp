#include "platform/ui/UiAssets.h"

#include "platform/core/Asset.h"
#include "platform/core/Log.h"
#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <system_error>

namespace engine {

AssetFolder::AssetFolder(const std::filesystem::path& root, const std::vector<std::string>& extensions) {
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        return;
    }
    std::vector<std::filesystem::path> found;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        const auto& path = it->path();
        const auto extension = path.extension().string();
        if (it->is_regular_file(error) &&
            std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
            found.push_back(path);
        }
    }
    std::sort(found.begin(), found.end());
    for (const auto& path : found) {
        const auto [at, added] = files_.emplace(path.stem().string(), path);
        if (!added) {
            Log::line("assets: " + path.string() + " has the same name as " + at->second.string() +
                      "; ignored");
        }
    }
}

std::optional<std::filesystem::path> AssetFolder::find(const std::string& name) const {
    auto it = files_.find(name);
    if (it == files_.end()) {
        return std::nullopt;
    }
    return it->second;
}

namespace {

// One kind's loader: the folder's files, read on first use and kept. A file
// that fails to read is remembered as failed, so it logs once.
template <class T>
void registerFolder(AssetKind kind, const std::filesystem::path& root,
                    const std::vector<std::string>& extensions,
                    std::function<std::shared_ptr<T>(const std::filesystem::path&)> read) {
    auto folder = std::make_shared<AssetFolder>(root, extensions);
    auto cache = std::make_shared<std::map<std::string, std::shared_ptr<T>>>();
    AssetLoaders::set(
        kind, [folder](const std::string& name) { return folder->find(name).has_value(); },
        [folder, cache, read](const std::string& name) -> std::shared_ptr<void> {
            if (auto it = cache->find(name); it != cache->end()) {
                return it->second;
            }
            const auto file = folder->find(name);
            auto asset = file ? read(*file) : nullptr;
            (*cache)[name] = asset;
            return asset;
        });
}

} // namespace

void registerUiAssetLoaders(const std::filesystem::path& assets) {
    registerFolder<Sprite>(AssetKind::Sprite, assets / "Sprites", {".svg", ".png"}, Sprite::fromFile);
    registerFolder<Material>(AssetKind::Material, assets / "Materials", {".json"}, Material::fromFile);
}

} // namespace engine
