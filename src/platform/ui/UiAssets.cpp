/*
 * Finds asset files by name and connects them to the asset loaders. An AssetFolder walks its
 * folder once, when built, and from then on answers from its map. registerFolder wraps such a
 * folder in two closures, one telling whether a name exists and one reading the file, and
 * registerUiAssetLoaders does this for sprites and for materials.
 */
#include "platform/ui/UiAssets.h"

#include "platform/services/Services.h"
#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <system_error>

namespace engine {

AssetFolder::AssetFolder(const std::filesystem::path& root, const std::vector<std::string>& extensions,
                         Log& log) {
    std::error_code error;
    // A missing folder is no error: the map stays empty and each lookup finds nothing.
    if (!std::filesystem::is_directory(root, error)) {
        return;
    }
    std::vector<std::filesystem::path> found;
    // A failed step ends the walk without throwing, and the files found so far are still used.
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        const auto& path = it->path();
        const auto extension = path.extension().string();
        if (it->is_regular_file(error) &&
            std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
            found.push_back(path);
        }
    }
    // Sorting must come before the emplace below, which keeps the first file of each name.
    // "Star.png" and "Star.svg" in one folder share the name "Star", and the .png wins because it
    // sorts first.
    std::sort(found.begin(), found.end());
    for (const auto& path : found) {
        const auto [at, added] = files_.emplace(path.stem().string(), path);
        if (!added) {
            log.line("assets: " + path.string() + " has the same name as " + at->second.string() +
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

// One kind's loader: the folder's files, each read on first use. The asset
// loaders keep what was read, a failure too, so a bad file logs once.
void registerFolder(AssetLoaders& loaders, AssetKind kind, const std::filesystem::path& root,
                    const std::vector<std::string>& extensions, Log& log,
                    std::function<std::shared_ptr<void>(const std::filesystem::path&)> read) {
    // Both closures share this one listing, which lives as long as either does. Files added after
    // registration are not in it.
    auto folder = std::make_shared<AssetFolder>(root, extensions, log);
    loaders.set(
        kind, [folder](const std::string& name) { return folder->find(name).has_value(); },
        [folder, read](const std::string& name) -> std::shared_ptr<void> {
            const auto file = folder->find(name);
            return file ? read(*file) : nullptr;
        });
}

} // namespace

void registerUiAssetLoaders(Services& services, const std::filesystem::path& assets) {
    AssetLoaders& loaders = services.assets;
    Log& log = services.log;
    // The readers run later, when an asset is asked for, and hold references to the log and, for
    // materials, to the loaders. Both must therefore outlive the registered closures.
    registerFolder(loaders, AssetKind::Sprite, assets / "Sprites", {".svg", ".png"}, log,
                   [&log](const std::filesystem::path& file) -> std::shared_ptr<void> {
                       auto sprite = Sprite::fromFile(file);
                       if (!sprite) {
                           log.line(sprite.error());
                           return nullptr;
                       }
                       return sprite.value();
                   });
    registerFolder(loaders, AssetKind::Material, assets / "Materials", {".json"}, log,
                   [&loaders, &log](const std::filesystem::path& file) -> std::shared_ptr<void> {
                       return Material::fromFile(file, loaders, log);
                   });
}

} // namespace engine
