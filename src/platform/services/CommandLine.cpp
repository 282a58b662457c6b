#include "platform/services/CommandLine.h"

#include <charconv>
#include <string_view>

namespace engine {

std::string usageText() {
    return "usage: gemsort [options]\n"
           "  --help                 show this text and exit\n"
           "  --version              print the version and exit\n"
           "  --headless             run without a window or audio device\n"
           "  --frames N             quit after N frames\n"
           "  --scene NAME           start on the scene NAME\n"
           "  --level N              open puzzle number N (1 to 100) at once\n"
           "  --size WxH             the headless screen's size in pixels (default 2340x1080)\n"
           "  --screenshot FILE.png  save the last frame of a headless run\n"
           "  --script FILE          play a script of taps, keys, waits and expectations (headless)\n"
           "  --assets DIR           read the game's assets from DIR\n"
           "  --audio-out FILE.wav   write all the sound the game makes to a WAV file\n"
           "  --data-dir DIR         keep saves and the log in DIR\n"
           "  --validate-assets      check every scene and prefab file, list the problems\n"
           "  --prefs dump           list stored preferences: key, kind, value\n"
           "  --prefs set KEY int|float|string VALUE\n"
           "                         store one preference\n"
           "  --prefs delete KEY     remove one preference\n";
}

namespace {

// How many words follow --prefs for each of its commands.
std::optional<std::size_t> prefsArity(const std::string& command) {
    if (command == "dump") {
        return 0;
    }
    if (command == "delete") {
        return 1;
    }
    if (command == "set") {
        return 3;
    }
    return std::nullopt;
}

// "1920x1080": both sides between 16 and 16384 pixels.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    auto whole = [](std::string_view part, int& out) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && end == part.data() + part.size() && out >= 16 && out <= 16384;
    };
    return whole(std::string_view(text).substr(0, x), width) && whole(std::string_view(text).substr(x + 1), height);
}

} // namespace

std::optional<LaunchOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions options;
    auto value = [&](std::size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--validate-assets") {
            options.validateAssets = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" || arg == "--level") {
            const std::string* v = value(i, arg);
            if (!v) {
                return std::nullopt;
            }
            long long n = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            if (ec != std::errc() || end != v->data() + v->size() || n < 1 || (arg == "--level" && n > 100000)) {
                error = arg + " needs a positive whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
            if (arg == "--frames") {
                options.frames = n;
            } else {
                options.level = static_cast<int>(n);
            }
        } else if (arg == "--size") {
            const std::string* v = value(i, arg);
            if (!v) {
                return std::nullopt;
            }
            if (!parseSize(*v, options.width, options.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--screenshot" || arg == "--script") {
            const std::string* v = value(i, arg);
            if (!v) {
                return std::nullopt;
            }
            (arg == "--screenshot" ? options.screenshot : options.script) = *v;
            options.headless = true;
        } else if (arg == "--scene") {
            const std::string* v = value(i, arg);
            if (!v) {
                return std::nullopt;
            }
            options.scene = *v;
        } else if (arg == "--assets" || arg == "--data-dir" || arg == "--audio-out") {
            const std::string* v = value(i, arg);
            if (!v) {
                return std::nullopt;
            }
            (arg == "--assets" ? options.assetsDir : arg == "--data-dir" ? options.dataDir : options.audioOut) = *v;
        } else if (arg == "--prefs") {
            const std::string* command = value(i, arg);
            if (!command) {
                return std::nullopt;
            }
            auto arity = prefsArity(*command);
            if (!arity) {
                error = "--prefs takes dump, set or delete, not \"" + *command + "\"";
                return std::nullopt;
            }
            if (i + *arity >= args.size()) {
                error = "--prefs " + *command + " needs " + std::to_string(*arity) + " more argument(s)";
                return std::nullopt;
            }
            options.prefsCommand.assign(args.begin() + static_cast<std::ptrdiff_t>(i),
                                        args.begin() + static_cast<std::ptrdiff_t>(i + *arity + 1));
            i += *arity;
        } else {
            error = "unknown option \"" + arg + "\" (see --help)";
            return std::nullopt;
        }
    }
    return options;
}

} // namespace engine
