#include "platform/sdl/text/FontTable.h"

#include "platform/core/Asset.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/ui/Font.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// One face entry: {"file": path, "index": n}. An absent entry is an empty
// face; a malformed one or a file that is not there is a problem.
FontFace readFace(const json& font, const char* key, const std::string& where,
                  const std::filesystem::path& base, std::vector<std::string>& problems) {
    const auto it = font.find(key);
    if (it == font.end()) {
        return {};
    }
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
    if (!std::filesystem::is_regular_file(file, error)) {
        problems.push_back(where + "." + key + ": no file " + file.string());
        return {};
    }
    return {file.string(), it->value("index", 0)};
}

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
    std::map<std::string, std::shared_ptr<Typeface>> read;
    std::map<std::string, std::vector<std::string>> fallbackNames;
    for (const auto& [name, entry] : fonts.items()) {
        const std::string where = "fonts." + name;
        if (!entry.is_object()) {
            problems.push_back(where + ": expected an object");
            continue;
        }
        auto font = std::make_shared<Typeface>();
        font->name = name;
        font->regular = readFace(entry, "regular", where, base, problems);
        font->bold = readFace(entry, "bold", where, base, problems);
        font->italic = readFace(entry, "italic", where, base, problems);
        font->boldItalic = readFace(entry, "boldItalic", where, base, problems);
        if (entry.contains("language") && entry["language"].is_string()) {
            font->language = entry["language"].get<std::string>();
        }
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
            Slot slot;
            for (std::size_t role = 0; role < slot.size(); ++role) {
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
            table.slots_.push_back(std::move(slot));
        }
    }
    return table;
}

Result<FontTable> FontTable::readFile(const std::filesystem::path& file, std::vector<std::string>& problems) {
    std::ifstream in(file);
    if (!in) {
        return fail(file.string() + ": cannot be read");
    }
    const json document = json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        return fail(file.string() + ": not valid JSON");
    }
    std::vector<std::string> found;
    auto table = fromJson(document, Application::dataPath(), found);
    for (auto& line : found) {
        problems.push_back(file.string() + ": " + line);
    }
    return table;
}

std::shared_ptr<const FontTable> FontTable::readDefault() {
    std::vector<std::string> problems;
    auto table = readFile(Application::dataPath() / "Data" / "Fonts.json", problems);
    if (!table) {
        problems.push_back(table.error());
    }
    for (const auto& line : problems) {
        Log::line(line);
    }
    return std::make_shared<const FontTable>(table ? std::move(table).value() : FontTable{});
}

std::shared_ptr<const Typeface> FontTable::find(const std::string& name) const {
    const auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second;
}

const std::string& FontTable::slotFont(std::size_t slot, FontRole role) const {
    static const std::string none;
    return slot < slots_.size() ? slots_[slot][static_cast<std::size_t>(role)] : none;
}

void FontTable::registerAssetLoader(std::shared_ptr<const FontTable> table) {
    auto made = std::make_shared<std::map<std::string, std::shared_ptr<Font>>>();
    AssetLoaders::set(
        AssetKind::Font, [table](const std::string& name) { return table->find(name) != nullptr; },
        [table, made](const std::string& name) -> std::shared_ptr<void> {
            if (const auto it = made->find(name); it != made->end()) {
                return it->second;
            }
            const auto typeface = table->find(name);
            if (!typeface) {
                return nullptr;
            }
            auto font = std::make_shared<Font>();
            font->name = name;
            font->file = typeface->regular.file;
            (*made)[name] = font;
            return font;
        });
}

} // namespace engine
