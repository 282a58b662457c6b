/*
 * Carries out one command against an open store: dump lists the entries to out, set parses the
 * kind and value before it touches the store, and delete insists that the key is there. Problems
 * go to err. The result is 0 for done, 1 for a missing key or a store that cannot save, and 2 for
 * a malformed command; after a write, saved works it out from the store's state, as the setters
 * return nothing.
 */
#include "platform/data/PrefsCommand.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

bool parseInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character that does not fit, so 12x reads as 12 with text left
    // over and is refused; 2147483648 fails as out of range.
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseFloat(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars accepts inf and nan, which rowOf would drop when a store's rows are salvaged, so
    // they are refused here.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

int set(PreferenceStore& store, const std::string& key, const std::string& kindName, const std::string& value,
        std::ostream& err) {
    const auto kind = PreferenceStore::parseKind(kindName);
    if (!kind) {
        err << "the kind must be int, float or string, not \"" << kindName << "\"\n";
        return 2;
    }
    switch (*kind) {
    case PreferenceStore::Kind::Int: {
        int v = 0;
        if (!parseInt(value, v)) {
            err << "\"" << value << "\" is not a 32-bit integer\n";
            return 2;
        }
        store.setInt(key, v);
        break;
    }
    case PreferenceStore::Kind::Float: {
        float v = 0;
        if (!parseFloat(value, v)) {
            err << "\"" << value << "\" is not a number\n";
            return 2;
        }
        store.setFloat(key, v);
        break;
    }
    case PreferenceStore::Kind::String:
        store.setString(key, value);
        break;
    }
    return 0;
}

// A write the store could keep only in memory did not happen for the
// caller, whatever it returned.
int saved(const PreferenceStore& store, std::ostream& err) {
    // When set found the value already stored, no write was made, so the answer then rests on how
    // the store was opened and on the last write before.
    if (store.savingAvailable()) {
        return 0;
    }
    err << "the store " << store.file().string() << " cannot be saved now; nothing was changed\n";
    return 1;
}

} // namespace

int runPrefsCommand(PreferenceStore& store, const std::vector<std::string>& command, std::ostream& out,
                    std::ostream& err) {
    if (command.empty()) {
        err << "--prefs needs a command\n";
        return 2;
    }
    if (command[0] == "dump" && command.size() == 1) {
        for (const auto& entry : store.entries()) {
            out << entry.key << '\t' << PreferenceStore::kindName(entry.kind) << '\t' << entry.value << '\n';
        }
        return 0;
    }
    if (command[0] == "set" && command.size() == 4) {
        const int code = set(store, command[1], command[2], command[3], err);
        return code == 0 ? saved(store, err) : code;
    }
    if (command[0] == "delete" && command.size() == 2) {
        // Asked first because deleting a key that is not there is no error in SQL and would look
        // like success.
        if (!store.hasKey(command[1])) {
            err << "no preference named \"" << command[1] << "\"\n";
            return 1;
        }
        store.deleteKey(command[1]);
        return saved(store, err);
    }
    err << "--prefs takes dump, set KEY KIND VALUE or delete KEY\n";
    return 2;
}

} // namespace engine
