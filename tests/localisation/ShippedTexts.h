#pragma once

#include "localisation/LanguageTable.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/services/Application.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace localisationtest {

// One shipped language file, read the way the game reads it.
struct ShippedLanguage {
    std::string name;
    std::string bytes;
    gemsort::LanguageTable table;
};

inline ShippedLanguage readShipped(const std::string& name) {
    const engine::Application app(GEMSORT_SOURCE_ASSETS);
    engine::Log log;
    const engine::Resources resources(app, log);
    ShippedLanguage language{name, resources.loadText("Language/" + name).value_or(""), {}};
    gemsort::readLanguageText(language.bytes, '\n', gemsort::fieldSeparatorOf(name), language.table);
    return language;
}

// The ids of the table in docs/texts.md, which every file must hold: numbers,
// and the one word id, written in backquotes.
inline std::set<std::string> documentedIds() {
    std::ifstream in(std::string(GEMSORT_SOURCE_ASSETS) + "/../docs/texts.md");
    std::set<std::string> ids;
    const std::regex row(R"(^\| (?:(\d+)|`(\w+)`) \|)");
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, match, row)) {
            ids.insert(match[1].matched ? match[1] : match[2]);
        }
    }
    return ids;
}

// The code points of a text; malformed bytes read as U+FFFD.
inline std::u32string codePoints(std::string_view text) {
    std::u32string out;
    for (std::size_t at = 0; at < text.size();) {
        out.push_back(engine::nextCodePoint(text, at));
    }
    return out;
}

} // namespace localisationtest
