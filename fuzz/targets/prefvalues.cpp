// Preference values as the maintenance command takes them (--prefs set KEY
// KIND VALUE, delete, dump): words separated by NUL bytes. A value the
// command accepts must read back as it was given.

#include "FuzzSupport.h"

#include "platform/core/Log.h"
#include "platform/data/PrefsCommand.h"

#include <charconv>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::Log log;
    log.setQuiet(true);
    engine::PreferenceStore store(log);
    std::ostringstream out;
    std::ostringstream err;
    for (const auto& command : fuzz::split(fuzz::asText(data, size), '\n')) {
        const auto words = fuzz::split(command, '\0');
        const int code = engine::runPrefsCommand(store, words, out, err);
        if (code == 0 && words.size() == 4 && words[0] == "set" && words[2] == "string") {
            fuzz::require(store.getString(words[1]) == words[3], "a stored string reads back");
        }
        if (code == 0 && words.size() == 4 && words[0] == "set" && words[2] == "int") {
            int given = 0;
            std::from_chars(words[3].data(), words[3].data() + words[3].size(), given);
            fuzz::require(store.getInt(words[1]) == given, "a stored integer reads back");
        }
    }
    return 0;
}
