#include "localisation/LanguageTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace gemsort {
namespace {

// Each language with the slot of its script; slot 0 holds "English" and
// every name not listed.
constexpr std::array<std::pair<std::string_view, int>, 21> kSlots{{
    {"English", 0},
    {"German", 1},
    {"Russian", 1},
    {"French", 1},
    {"Portuguese (BR)", 1},
    {"Catalan", 1},
    {"Polish", 1},
    {"Spanish", 1},
    {"Turkish", 1},
    {"Portuguese (EU)", 1},
    {"Italian", 1},
    {"Chinese (zh-Hans)", 2},
    {"Chinese (zh-Hant)", 3},
    {"Hebrew", 4},
    {"Hindi", 5},
    {"Kannada", 6},
    {"Telugu", 7},
    {"Arabic", 8},
    {"Tamil", 9},
    {"Korean", 10},
    {"Japanese", 11},
}};

} // namespace

const std::vector<std::string>& languageNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, slot] : kSlots) {
            all.emplace_back(name);
        }
        return all;
    }();
    return names;
}

int fontSlotOf(std::string_view language) {
    const auto it = std::find_if(kSlots.begin(), kSlots.end(),
                                 [&](const auto& entry) { return entry.first == language; });
    return it == kSlots.end() ? 0 : it->second;
}

std::string fieldSeparatorOf(std::string_view language) {
    return language == "Hindi" ? "**" : "*";
}

bool readsRightToLeft(std::string_view language) {
    return language == "Arabic" || language == "Hebrew";
}

bool needsPlainStyle(std::string_view language) {
    return language == "Kannada" || language == "Hindi" || language == "Tamil" || language == "Telugu";
}

void readLanguageText(std::string_view text, char lineSeparator, std::string_view fieldSeparator,
                      LanguageTable& table) {
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        const std::size_t lineEnd = std::min(text.find(lineSeparator, lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        const std::size_t idEnd = line.find(fieldSeparator);
        if (idEnd == std::string_view::npos) {
            continue;
        }
        const std::size_t textStart = idEnd + fieldSeparator.size();
        const std::size_t textEnd = std::min(line.find(fieldSeparator, textStart), line.size());
        table.try_emplace(std::string(line.substr(0, idEnd)), line.substr(textStart, textEnd - textStart));
    }
}

} // namespace gemsort
