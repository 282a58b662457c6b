#pragma once

#include "platform/core/Result.h"
#include "platform/sdl/text/Typeface.h"
#include "platform/ui/FontRole.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AssetLoaders;
class Log;

// The game's fonts, read from Data/Fonts.json: font asset names with their
// faces and fallbacks, and for each font slot of the languages the font of
// each role. Phones have no font matching service, so the table names files.
class FontTable {
public:
    // The three role fonts of one slot, as font asset names, indexed by role.
    using Slot = std::array<std::string, 3>;

    // Builds a table from its JSON form. Relative file names are taken from
    // `base`. Each problem (a font without a regular face, an unknown
    // fallback or slot font, a file outside fontFolders(base)) is added to
    // `problems` and the entry skipped.
    static FontTable fromJson(const nlohmann::json& document, const std::filesystem::path& base,
                              std::vector<std::string>& problems);
    // Reads a table file whose relative file names are taken from `base`, or
    // says why it cannot be read or parsed. Entries skipped as fromJson skips
    // them are added to `problems`, file named.
    static Result<FontTable> readFile(const std::filesystem::path& file, const std::filesystem::path& base,
                                      std::vector<std::string>& problems);
    // Data/Fonts.json in the assets folder `assets`, its failure or problems
    // logged to `log`.
    static std::shared_ptr<const FontTable> readDefault(const std::filesystem::path& assets, Log& log);

    // The only folders font files are taken from, links resolved: the
    // assets' own Fonts folder, then the system's and the user's font
    // folders that exist. The table is data, so a name that tries to leave
    // them ("../../etc/passwd") must not open another file.
    static std::vector<std::filesystem::path> fontFolders(const std::filesystem::path& assets);

    // The font of that asset name, or nullptr.
    std::shared_ptr<const Typeface> find(const std::string& name) const;
    const std::map<std::string, std::shared_ptr<const Typeface>>& fonts() const { return fonts_; }

    std::size_t slotCount() const { return slots_.size(); }
    // The font asset name of a slot's role; empty for a slot not in the table.
    const std::string& slotFont(std::size_t slot, FontRole role) const;

    // Makes the "font:Name" fields of `loaders` name the fonts of `table`.
    static void registerAssetLoader(AssetLoaders& loaders, std::shared_ptr<const FontTable> table);

private:
    std::map<std::string, std::shared_ptr<const Typeface>> fonts_;
    std::vector<Slot> slots_;
};

} // namespace engine
