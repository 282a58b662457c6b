/*
 * Builds the font table from JSON and answers lookups by font name and by slot and role.
 * readDefault calls readFile, which parses the file and passes it to fromJson; that reads all
 * fonts first, then links fallbacks, then fills the slots, since the later steps refer to fonts by
 * name. Bad entries add a line to a list of problems and loading goes on, so one mistake does not
 * cost the whole table. Font files are accepted only after inFontFolder has matched them against
 * the folders from fontFolders.
 */
#include "platform/sdl/text/FontTable.h"

#include "platform/core/Asset.h"
#include "platform/core/Log.h"
#include "platform/ui/Font.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Whether `file` (resolved, links followed) lies inside one of `folders`.
bool inFontFolder(const std::filesystem::path& file, const std::vector<std::filesystem::path>& folders) {
    std::error_code error;
    // Resolves links and ".." parts, so the comparison below is made on the file's real place. A
    // path that cannot be resolved counts as outside.
    const auto resolved = std::filesystem::canonical(file, error);
    if (error) {
        return false;
    }
    return std::any_of(folders.begin(), folders.end(), [&](const std::filesystem::path& folder) {
        // Compares whole path components, not characters: for the folder /usr/share/fonts, the
        // file /usr/share/fonts2/a.ttf stops matching at "fonts2" and is outside. The file is
        // inside when every component of the folder was matched.
        return std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end()).first ==
               folder.end();
    });
}

// One face entry: {"file": path, "index": n}. An absent entry is an empty
// face; a malformed one, a file that is not there or one outside the font
// folders is a problem.
FontFace readFace(const json& font, const char* key, const std::string& where,
                  const std::filesystem::path& base, const std::vector<std::filesystem::path>& folders,
                  std::vector<std::string>& problems) {
    const auto it = font.find(key);
    // Not a problem here, since bold and italic faces are optional; fromJson itself insists on the
    // regular one.
    if (it == font.end()) {
        return {};
    }
    // The tests run left to right, so "file" is looked up only in an object that has it. A missing
    // "index" is accepted and becomes 0 below.
    if (!it->is_object() || !it->contains("file") || !(*it)["file"].is_string() ||
        (it->contains("index") && !(*it)["index"].is_number_integer())) {
        problems.push_back(where + "." + key + ": expected {\"file\": path, \"index\": n}");
        return {};
    }
    std::filesystem::path file = (*it)["file"].get<std::string>();
    if (file.is_relative()) {
        file = base / file;
    }
    std::error_code error;
    // Checked before the folder test, so that a missing file is reported as missing and not as
    // refused.
    if (!std::filesystem::is_regular_file(file, error)) {
        problems.push_back(where + "." + key + ": no file " + file.string());
        return {};
    }
    if (!inFontFolder(file, folders)) {
        problems.push_back(where + "." + key + ": " + file.string() + " is not in a font folder; refused");
        return {};
    }
    return {file.string(), it->value("index", 0)};
}

// Collects the names without checking that such fonts exist: a fallback may stand later in the
// document, so fromJson looks them up once all fonts are read. An entry that is not a string is
// reported and the rest of the list is kept.
std::vector<std::string> readNames(const json& font, const std::string& where,
                                   std::vector<std::string>& problems) {
    std::vector<std::string> names;
    const auto it = font.find("fallback");
    if (it == font.end()) {
        return names;
    }
    if (!it->is_array()) {
        problems.push_back(where + ".fallback: expected a list of font names");
        return names;
    }
    for (const auto& name : *it) {
        if (name.is_string()) {
            names.push_back(name.get<std::string>());
        } else {
            problems.push_back(where + ".fallback: expected a font name");
        }
    }
    return names;
}

} // namespace

std::vector<std::filesystem::path> FontTable::fontFolders(const std::filesystem::path& assets) {
    std::vector<std::filesystem::path> candidates{assets / "Fonts", "/usr/share/fonts",
                                                  "/usr/local/share/fonts"};
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // XDG_DATA_HOME takes the place of ~/.local/share when set, and an empty value counts as
    // unset. The ~/.fonts folder is added in either case, as long as HOME is set.
    if (dataHome && *dataHome) {
        candidates.push_back(std::filesystem::path(dataHome) / "fonts");
    } else if (home && *home) {
        candidates.push_back(std::filesystem::path(home) / ".local/share/fonts");
    }
    if (home && *home) {
        candidates.push_back(std::filesystem::path(home) / ".fonts");
    }
    std::vector<std::filesystem::path> folders;
    for (const auto& candidate : candidates) {
        std::error_code error;
        // The folders must be canonical because inFontFolder compares them with a canonical file
        // path; a folder reached through a link would otherwise match nothing. Folders that do not
        // exist fail here and drop out.
        auto folder = std::filesystem::canonical(candidate, error);
        if (!error) {
            folders.push_back(std::move(folder));
        }
    }
    return folders;
}

FontTable FontTable::fromJson(const json& document, const std::filesystem::path& base,
                              std::vector<std::string>& problems) {
    FontTable table;
    if (!document.is_object() || !document.contains("fonts")) {
        problems.push_back("expected an object with \"fonts\" and \"slots\"");
        return table;
    }
    const json& fonts = document["fonts"];
    if (!fonts.is_object()) {
        problems.push_back("fonts: expected an object of font names");
        return table;
    }
    const auto folders = fontFolders(base);
    std::map<std::string, std::shared_ptr<Typeface>> read;
    // Kept apart from the typefaces because the names can be turned into fonts only after the loop
    // below has read them all.
    std::map<std::string, std::vector<std::string>> fallbackNames;
    for (const auto& [name, entry] : fonts.items()) {
        const std::string where = "fonts." + name;
        if (!entry.is_object()) {
            problems.push_back(where + ": expected an object");
            continue;
        }
        auto font = std::make_shared<Typeface>();
        font->name = name;
        font->regular = readFace(entry, "regular", where, base, folders, problems);
        font->bold = readFace(entry, "bold", where, base, folders, problems);
        font->italic = readFace(entry, "italic", where, base, folders, problems);
        font->boldItalic = readFace(entry, "boldItalic", where, base, folders, problems);
        if (entry.contains("language") && entry["language"].is_string()) {
            font->language = entry["language"].get<std::string>();
        }
        // A bad bold or italic entry leaves that face empty and the font usable, but without a
        // regular face the font enters neither map. Fallbacks and slots that name it are then
        // reported as unknown too.
        if (font->regular.empty()) {
            problems.push_back(where + ": no regular face; font skipped");
            continue;
        }
        fallbackNames[name] = readNames(entry, where, problems);
        read[name] = std::move(font);
    }
    // A fallback is kept without its own fallbacks, which are never followed:
    // fonts may then name each other without making a loop.
    for (auto& [name, font] : read) {
        for (const auto& fallbackName : fallbackNames[name]) {
            const auto it = read.find(fallbackName);
            if (it == read.end() || fallbackName == name) {
                problems.push_back("fonts." + name + ".fallback: no font \"" + fallbackName +
                                   "\" to fall back on");
                continue;
            }
            // A copy, because the font found may already have its own fallbacks: the map is walked
            // in name order. If A and B name each other, A gets a copy of B, then B gets a copy of
            // A with the list cleared. Sharing the originals would make them own each other and
            // never be freed.
            auto plain = std::make_shared<Typeface>(*it->second);
            plain->fallback.clear();
            font->fallback.push_back(std::move(plain));
        }
    }
    table.fonts_.insert(read.begin(), read.end());

    if (document.contains("slots")) {
        const json& slots = document["slots"];
        if (!slots.is_array()) {
            problems.push_back("slots: expected a list");
            return table;
        }
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // Starts with empty names, and a role that fails below stays empty.
            Slot slot;
            for (std::size_t role = 0; role < slot.size(); ++role) {
                // The role's number picks both the JSON key and the place in the slot; slotFont
                // later indexes with the same number.
                const std::string& key = fontRoleNames()[role];
                const std::string where = "slots[" + std::to_string(i) + "]." + key;
                const json& entry = slots[i];
                if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) {
                    problems.push_back(where + ": expected a font name");
                    continue;
                }
                const auto fontName = entry[key].get<std::string>();
                if (!table.fonts_.contains(fontName)) {
                    problems.push_back(where + ": no font \"" + fontName + "\"");
                    continue;
                }
                slot[role] = fontName;
            }
            // Added even when roles failed, so that slot numbers keep matching positions in the
            // JSON list.
            table.slots_.push_back(std::move(slot));
        }
    }
    return table;
}

Result<FontTable> FontTable::readFile(const std::filesystem::path& file, const std::filesystem::path& base,
                                      std::vector<std::string>& problems) {
    std::ifstream in(file);
    if (!in) {
        return fail(file.string() + ": cannot be read");
    }
    // The false turns off exceptions: a syntax error gives a discarded value, tested next.
    const json document = json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        return fail(file.string() + ": not valid JSON");
    }
    // Gathered separately so that the file name is put only before this file's problems, not
    // before lines the caller's list already held.
    std::vector<std::string> found;
    auto table = fromJson(document, base, found);
    for (auto& line : found) {
        problems.push_back(file.string() + ": " + line);
    }
    return table;
}

std::shared_ptr<const FontTable> FontTable::readDefault(const std::filesystem::path& assets, Log& log) {
    std::vector<std::string> problems;
    auto table = readFile(assets / "Data" / "Fonts.json", assets, problems);
    if (!table) {
        problems.push_back(table.error());
    }
    for (const auto& line : problems) {
        log.line(line);
    }
    // A file that fails gives an empty table and not a null pointer, so the result can be used
    // without a check; find then returns nullptr for any name.
    return std::make_shared<const FontTable>(table ? std::move(table).value() : FontTable{});
}

std::shared_ptr<const Typeface> FontTable::find(const std::string& name) const {
    const auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second;
}

const std::string& FontTable::slotFont(std::size_t slot, FontRole role) const {
    // The function returns a reference, so the empty answer for an unknown slot needs an object
    // that outlives the call.
    static const std::string none;
    return slot < slots_.size() ? slots_[slot][static_cast<std::size_t>(role)] : none;
}

void FontTable::registerAssetLoader(AssetLoaders& loaders, std::shared_ptr<const FontTable> table) {
    // Both functions capture the shared pointer by value, which keeps the table alive as long as
    // they are kept. The first tells whether a name is known; the second makes a new Font on each
    // call, carrying the path of the regular face only.
    loaders.set(
        AssetKind::Font, [table](const std::string& name) { return table->find(name) != nullptr; },
        [table](const std::string& name) -> std::shared_ptr<void> {
            const auto typeface = table->find(name);
            if (!typeface) {
                return nullptr;
            }
            auto font = std::make_shared<Font>();
            font->name = name;
            font->file = typeface->regular.file;
            return font;
        });
}

} // namespace engine
