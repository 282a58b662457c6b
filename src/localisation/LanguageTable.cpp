/*
 * Holds what is known of each language and cuts a language file into texts. The lookups by name
 * share one fixed table and fall back to a default for a name it lacks, while the separator,
 * direction and style rules compare names directly. readLanguageText knows nothing of languages:
 * its caller passes the separator that fieldSeparatorOf gives.
 */
#include "localisation/LanguageTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace gemsort {
namespace {

// Each language with the slot of its script and the name its own speakers
// give it; slot 0 holds "English" and every name not listed.
struct KnownLanguage {
    std::string_view name;
    int slot;
    std::string_view ownName;
};

// The order here is the order of languageNames(). The array size must match the rows: too few
// would leave an entry with an empty name. Slots stay below kFontSlotCount, since they index the
// readers' font lists.
constexpr std::array<KnownLanguage, 21> kLanguages{{
    {"English", 0, "English"},
    {"German", 1, "Deutsch"},
    {"Russian", 1, "Русский"},
    {"French", 1, "Français"},
    {"Portuguese (BR)", 1, "Português (Brasil)"},
    {"Catalan", 1, "Català"},
    {"Polish", 1, "Polski"},
    {"Spanish", 1, "Español"},
    {"Turkish", 1, "Türkçe"},
    {"Portuguese (EU)", 1, "Português (Portugal)"},
    {"Italian", 1, "Italiano"},
    {"Chinese (zh-Hans)", 2, "简体中文"},
    {"Chinese (zh-Hant)", 3, "繁體中文"},
    {"Hebrew", 4, "עברית"},
    {"Hindi", 5, "हिन्दी"},
    {"Kannada", 6, "ಕನ್ನಡ"},
    {"Telugu", 7, "తెలుగు"},
    {"Arabic", 8, "العربية"},
    {"Tamil", 9, "தமிழ்"},
    {"Korean", 10, "한국어"},
    {"Japanese", 11, "日本語"},
}};

// The result points into the constant table, so it stays valid for the whole run; nullptr means
// the name is not listed.
const KnownLanguage* known(std::string_view language) {
    const auto it = std::find_if(kLanguages.begin(), kLanguages.end(),
                                 [&](const KnownLanguage& entry) { return entry.name == language; });
    return it == kLanguages.end() ? nullptr : &*it;
}

} // namespace

const std::vector<std::string>& languageNames() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const KnownLanguage& language : kLanguages) {
            all.emplace_back(language.name);
        }
        return all;
    }();
    return names;
}

int fontSlotOf(std::string_view language) {
    const KnownLanguage* entry = known(language);
    return entry ? entry->slot : 0;
}

std::string ownNameOf(std::string_view language) {
    const KnownLanguage* entry = known(language);
    return std::string(entry ? entry->ownName : language);
}

std::string fieldSeparatorOf(std::string_view language) {
    // With "**", the line "a**b*c**d" gives the text "b*c", its single star intact.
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
    // A start equal to the size is still allowed: it yields one empty last line, which has no
    // separator and is skipped, and the next start lies past the end.
    while (lineStart <= text.size()) {
        // The min turns npos, for a last line without a separator, into the end of the text.
        const std::size_t lineEnd = std::min(text.find(lineSeparator, lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        const std::size_t idEnd = line.find(fieldSeparator);
        if (idEnd == std::string_view::npos) {
            continue;
        }
        const std::size_t textStart = idEnd + fieldSeparator.size();
        const std::size_t textEnd = std::min(line.find(fieldSeparator, textStart), line.size());
        // For "play*Play*note" cut at "*", idEnd is 4, textStart 5 and textEnd 9, which stores
        // "Play" under "play". A line ending right after its first separator stores an empty text.
        table.try_emplace(std::string(line.substr(0, idEnd)), line.substr(textStart, textEnd - textStart));
    }
}

} // namespace gemsort
