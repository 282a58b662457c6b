// The font table, assets/Data/Fonts.json: faces, fallbacks and slots, with
// file names that must stay inside the font folders.

#include "FuzzSupport.h"

#include "platform/sdl/text/FontTable.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and ends the run quietly.
    const auto document = nlohmann::json::parse(fuzz::asText(data, size), nullptr, false);
    if (document.is_discarded()) {
        return 0;
    }
    std::vector<std::string> problems;
    const auto table = engine::FontTable::fromJson(document, GEMSORT_SOURCE_ASSETS, problems);
    const auto folders = engine::FontTable::fontFolders(GEMSORT_SOURCE_ASSETS);
    for (const auto& [name, font] : table.fonts()) {
        fuzz::require(!font->regular.empty(), "every font kept has a regular face");
        // Resolves symbolic links and ".." first, so a path cannot merely look as if it were
        // inside; it throws if the file does not exist.
        const auto resolved = std::filesystem::canonical(font->regular.file);
        bool inside = false;
        for (const auto& folder : folders) {
            // The added slash makes the match stop at a whole folder name: "/a/fonts/x.ttf" lies
            // in "/a/fonts", "/a/fonts2/x.ttf" does not.
            inside = inside || resolved.string().rfind(folder.string() + "/", 0) == 0;
        }
        fuzz::require(inside, "every face kept lies in a font folder");
    }
    // Runs up to and including slotCount(), so the index just past the count is asked for too.
    for (std::size_t slot = 0; slot <= table.slotCount(); ++slot) {
        for (const auto role :
             {engine::FontRole::Normal, engine::FontRole::Title, engine::FontRole::SubTitle}) {
            const auto& name = table.slotFont(slot, role);
            fuzz::require(name.empty() || table.find(name) != nullptr, "slot fonts name fonts of the table");
        }
    }
    return 0;
}
