/*
 * Turns the command line into LaunchOptions by a table of flags, the same table that prints the
 * help. flagTable joins the engine's rows with the game's; parseCommandLine then walks the words,
 * has findFlag pick a row, counts from the row's own text how many words it takes and gives those
 * to its apply function. The first failure ends the parse and goes up as one line of text. Apply
 * functions index their words without checking, so a row's arguments text must name at least as
 * many words as its function reads.
 */
#include "platform/services/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>

namespace engine {
namespace {

using Words = std::vector<std::string>;

// The flag sets a switch of the options.
auto turnOn(bool LaunchOptions::*member) {
    return [member](LaunchOptions& options, const Words&) -> Result<void> {
        options.*member = true;
        return {};
    };
}

// The flag's one word is kept as it is; `headless` for the flags that only
// make sense without a window.
auto keep(std::string LaunchOptions::*member, bool headless = false) {
    return [member, headless](LaunchOptions& options, const Words& words) -> Result<void> {
        options.*member = words[0];
        // Or-ed in, so that "--script FILE --scene NAME" stays headless although --scene passes
        // false here.
        options.headless = options.headless || headless;
        return {};
    };
}

// "1920x1080": both sides between 16 and 16384 pixels.
Result<void> readSize(LaunchOptions& options, const Words& words) {
    const std::string& text = words[0];
    const auto x = text.find('x');
    auto side = [](std::string_view part, int& out) {
        // from_chars stops at the first character it cannot use, so the end check refuses
        // "1080px"; a number too large for an int sets ec.
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && end == part.data() + part.size() && out >= 16 && out <= 16384;
    };
    // The npos test comes first because x + 1 would wrap to 0 without an 'x'. The width may
    // already be stored when the height fails; parseCommandLine then returns the error and not the
    // options.
    if (x == std::string::npos || !side(std::string_view(text).substr(0, x), options.width) ||
        !side(std::string_view(text).substr(x + 1), options.height)) {
        return fail("--size needs WIDTHxHEIGHT in pixels, not \"" + text + "\"");
    }
    return {};
}

Result<void> readFrames(LaunchOptions& options, const Words& words) {
    // An explicit 0 is refused although 0 is the stored default for "no limit": leaving the flag
    // out is the way to ask for that.
    auto frames = positiveNumber("--frames", words[0], std::numeric_limits<long long>::max());
    if (!frames) {
        return fail(frames.error());
    }
    options.frames = *frames;
    return {};
}

Result<void> keepPrefsCommand(LaunchOptions& options, const Words& words) {
    // The command word stays in front: "--prefs set volume float 0.5" stores set, volume, float,
    // 0.5. Neither the kind nor the value is checked here.
    options.prefsCommand = words;
    return {};
}

std::string defaultSize() {
    const LaunchOptions defaults;
    return std::to_string(defaults.width) + "x" + std::to_string(defaults.height);
}

// The flags of every game, in the order --help lists them; the game's own
// come after "--scene".
const std::vector<Flag>& engineFlags() {
    // Built once, on the first call. Rows that share a name form a family, which findFlag tells
    // apart by the command word. The arguments text is counted as well as shown, so a space added
    // to it makes the parser take one more word.
    static const std::vector<Flag> flags{
        {"--help", "", "", "show this text and exit", turnOn(&LaunchOptions::help), "-h"},
        {"--version", "", "", "print the version and exit", turnOn(&LaunchOptions::version)},
        {"--headless", "", "", "run without a window or audio device", turnOn(&LaunchOptions::headless)},
        {"--frames", "", "N", "quit after N frames", readFrames},
        {"--scene", "", "NAME", "start on the scene NAME", keep(&LaunchOptions::scene)},
        {"--size", "", "WxH", "the headless screen's size in pixels (default " + defaultSize() + ")",
         readSize},
        {"--screenshot", "", "FILE.png", "save the last frame of a headless run",
         keep(&LaunchOptions::screenshot, true)},
        {"--script", "", "FILE", "play a script of taps, keys, waits and expectations (headless)",
         keep(&LaunchOptions::script, true)},
        {"--assets", "", "DIR", "read the game's assets from DIR", keep(&LaunchOptions::assetsDir)},
        {"--audio-out", "", "FILE.wav", "write all the sound the game makes to a WAV file",
         keep(&LaunchOptions::audioOut)},
        {"--data-dir", "", "DIR", "keep saves and the log in DIR", keep(&LaunchOptions::dataDir)},
        {"--validate-assets", "", "", "check every scene and prefab file, list the problems",
         turnOn(&LaunchOptions::validateAssets)},
        {"--prefs", "dump", "", "list stored preferences: key, kind, value", keepPrefsCommand},
        {"--prefs", "set", "KEY int|float|string VALUE", "store one preference", keepPrefsCommand},
        {"--prefs", "delete", "KEY", "remove one preference", keepPrefsCommand},
    };
    return flags;
}

// Splits at white space only, so "KEY int|float|string VALUE" counts as three words.
std::size_t wordCount(const std::string& text) {
    std::istringstream in(text);
    std::size_t count = 0;
    for (std::string word; in >> word;) {
        ++count;
    }
    return count;
}

// How many words follow the flag's name: its command word and its arguments.
std::size_t wordsAfter(const Flag& flag) {
    return (flag.command.empty() ? 0 : 1) + wordCount(flag.arguments);
}

// The flag as --help and the error lines write it: "--prefs set KEY ...".
std::string spelling(const Flag& flag) {
    std::string out = flag.name;
    for (const std::string* part : {&flag.command, &flag.arguments}) {
        if (!part->empty()) {
            out += ' ' + *part;
        }
    }
    return out;
}

// "dump, set or delete".
std::string commandList(const std::vector<const Flag*>& family) {
    std::string out;
    for (std::size_t i = 0; i < family.size(); ++i) {
        out += (i == 0 ? "" : i + 1 == family.size() ? " or " : ", ") + family[i]->command;
    }
    return out;
}

// The row the words at `at` (a flag's name) stand for.
Result<const Flag*> findFlag(const std::vector<Flag>& flags, const Words& args, std::size_t at) {
    const std::string& name = args[at];
    std::vector<const Flag*> family;
    for (const auto& flag : flags) {
        if (flag.name == name || (!flag.alias.empty() && flag.alias == name)) {
            // These point into the caller's table and hold only while that vector is neither
            // changed nor destroyed.
            family.push_back(&flag);
        }
    }
    if (family.empty()) {
        return fail("unknown option \"" + name + "\" (see --help)");
    }
    // Without a command word the first row of that name wins and hides later ones.
    if (family.front()->command.empty()) {
        return family.front();
    }
    // A family needs one more word to choose the row, and this must be known before args[at + 1]
    // is read.
    if (at + 1 >= args.size()) {
        return fail(name + " needs a value");
    }
    const auto it =
        std::find_if(family.begin(), family.end(), [&](const Flag* f) { return f->command == args[at + 1]; });
    if (it == family.end()) {
        return fail(name + " takes " + commandList(family) + ", not \"" + args[at + 1] + "\"");
    }
    return *it;
}

} // namespace

std::vector<Flag> flagTable(const std::vector<Flag>& gameFlags) {
    std::vector<Flag> flags = engineFlags();
    const auto scene =
        std::find_if(flags.begin(), flags.end(), [](const Flag& f) { return f.name == "--scene"; });
    // The engine's table must keep its --scene row: without it the search gives end(), and one
    // past that is no place to insert.
    flags.insert(scene + 1, gameFlags.begin(), gameFlags.end());
    return flags;
}

Result<LaunchOptions> parseCommandLine(const std::vector<std::string>& args, const std::vector<Flag>& flags) {
    LaunchOptions options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        auto found = findFlag(flags, args, i);
        if (!found) {
            return fail(found.error());
        }
        const Flag& flag = **found;
        const std::size_t count = wordsAfter(flag);
        // With "game --prefs set volume float" i is 1 and count is 4 (set and three arguments), so
        // 5 >= 5 fails. The message gives the full number of arguments, 3, not how many are still
        // lacking.
        if (i + count >= args.size()) {
            if (flag.command.empty()) {
                return fail(flag.name + " needs a value");
            }
            return fail(flag.name + " " + flag.command + " needs " + std::to_string(count - 1) +
                        " more argument(s)");
        }
        const auto first = args.begin() + static_cast<std::ptrdiff_t>(i + 1);
        // Words are taken by position, whatever they look like: "--scene --help" asks for a scene
        // named "--help". A flag with no arguments gets an empty list.
        if (auto applied = flag.apply(options, Words(first, first + static_cast<std::ptrdiff_t>(count)));
            !applied) {
            return fail(applied.error());
        }
        // Skips the words just used; the loop's own step then moves past the flag's name.
        i += count;
    }
    return options;
}

std::string helpRow(const std::string& spelling, const std::string& help) {
    // Wide enough for "--screenshot FILE.png" and two spaces.
    constexpr std::size_t kColumn = 23;
    std::string out = "  " + spelling;
    // "--frames N" has 10 characters and gets 13 spaces, so with the indent its help starts after
    // 25. The other branch indents the next line by the same 25, which keeps the column straight.
    if (spelling.size() + 2 <= kColumn) {
        out += std::string(kColumn - spelling.size(), ' ');
    } else {
        out += '\n' + std::string(kColumn + 2, ' ');
    }
    return out + help + '\n';
}

std::string usageText(const std::string& program, const std::vector<Flag>& flags) {
    std::string out = "usage: " + program + " [options]\n";
    for (const auto& flag : flags) {
        out += helpRow(spelling(flag), flag.help);
    }
    return out;
}

Result<long long> positiveNumber(const std::string& flag, std::string_view text, long long most) {
    long long n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Overflow sets ec, "12a" leaves end short of the text's end, and "-3" fails n < 1. A leading
    // space or plus sign is refused too, since from_chars skips neither.
    if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > most) {
        return fail(flag + " needs a positive whole number, not \"" + std::string(text) + "\"");
    }
    return n;
}

} // namespace engine
