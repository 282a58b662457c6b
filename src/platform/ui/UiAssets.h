#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log;
class Services;

// The files of one asset kind under a folder, by name: the file name
// without its extension, in any subfolder. When two files share a name the
// first in path order is kept, with a line in `log`, so the choice never
// depends on the order the file system lists them in.
class AssetFolder {
public:
    AssetFolder(const std::filesystem::path& root, const std::vector<std::string>& extensions, Log& log);

    std::optional<std::filesystem::path> find(const std::string& name) const;
    const std::map<std::string, std::filesystem::path>& files() const { return files_; }

private:
    std::map<std::string, std::filesystem::path> files_;
};

// Registers with `services` the loaders of the kinds the interface owns:
// sprites (Sprites/*.svg, *.png) and materials (Materials/*.json) under
// `assets`. Each asset is loaded once and then shared; registering again
// starts afresh. Fonts are the text side's: it knows them from its font
// table.
void registerUiAssetLoaders(Services& services, const std::filesystem::path& assets);

} // namespace engine
