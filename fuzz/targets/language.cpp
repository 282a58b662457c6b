// A language file (Resources/Languages/<name>.txt): the first byte picks the
// language, and so its field separator, the rest is the file.

#include "FuzzSupport.h"

#include "localisation/LanguageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto& names = gemsort::languageNames();
    const std::string& language = names[data[0] % names.size()];
    gemsort::LanguageTable table;
    gemsort::readLanguageText(fuzz::asText(data + 1, size - 1), '\n', gemsort::fieldSeparatorOf(language),
                              table);
    fuzz::require(gemsort::fontSlotOf(language) >= 0 &&
                      gemsort::fontSlotOf(language) < gemsort::kFontSlotCount,
                  "every language has a font slot");
    return 0;
}
