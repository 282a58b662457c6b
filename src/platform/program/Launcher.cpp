#include "platform/program/Launcher.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/data/PrefsCommand.h"
#include "platform/data/SceneFiles.h"
#include "platform/program/FrameClock.h"
#include "platform/program/ScriptRunner.h"
#include "platform/services/Services.h"
#include "platform/ui/Screen.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace engine {
namespace {

// Writes each line of `text` to stderr as "<program>: <line>".
void complain(const GameDescription& game, const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::cerr << game.title << ": " << line << '\n';
    }
}

// The run's folders: those of the command line, or the assets found beside
// the program and saves in the game's own data folder.
Result<Services::Setup> prepareFolders(const LaunchOptions& options, const GameDescription& game,
                                       const char* program) {
    Services::Setup setup;
    std::error_code ec;
    if (options.assetsDir.empty()) {
        setup.dataPath = Application::findDataPath(std::filesystem::absolute(program, ec), game.dataFolder);
    } else if (std::filesystem::is_directory(options.assetsDir, ec)) {
        setup.dataPath = std::filesystem::absolute(options.assetsDir, ec);
    } else {
        return fail("no assets folder at " + options.assetsDir);
    }
    if (options.dataDir.empty()) {
        setup.persistentPath = Application::defaultPersistentDataPath(game.dataFolder);
        return setup;
    }
    std::filesystem::create_directories(options.dataDir, ec);
    if (!std::filesystem::is_directory(options.dataDir, ec)) {
        return fail("cannot use " + options.dataDir + " as the data folder");
    }
    setup.persistentPath = std::filesystem::absolute(options.dataDir, ec);
    return setup;
}

// Plays the script of the options; 2 when it cannot be read.
int playScript(World& world, const LaunchOptions& options, const GameDescription& game,
               HeadlessDisplay& display) {
    std::ifstream in(options.script);
    if (!in) {
        complain(game, "cannot read the script " + options.script);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScriptRunner runner(
        world, [&](const std::string& file) { return display.screenshot(world, file); }, game.scriptCommands);
    auto lines = runner.read(text.str());
    if (!lines) {
        complain(game, options.script + ": " + lines.error());
        std::cerr << "script commands:\n" << runner.listing();
        return 2;
    }
    return runner.run(*lines, std::cerr);
}

// Runs the world without a window on an exact clock at its target frame
// rate, until the game quits or the frames asked for have passed, or plays
// the script of the options; then saves the screenshot asked for.
int runHeadless(World& world, const LaunchOptions& options, const GameDescription& game,
                const Devices& devices) {
    Services& services = world.services();
    const auto display = devices.openHeadless(options.width, options.height, services);
    Screen::of(world).setSize(display->size());
    int code = 0;
    if (!options.script.empty()) {
        code = playScript(world, options, game, *display);
    } else {
        for (long long i = 0; options.frames == 0 || i < options.frames; ++i) {
            world.step(frameSeconds(world));
            if (services.app.quitRequested()) {
                break;
            }
        }
    }
    if (!options.screenshot.empty() && !display->screenshot(world, options.screenshot)) {
        code = code == 0 ? 1 : code;
    }
    world.quit();
    return code;
}

// What the command line asks of a window beyond the options: its first
// size (without one it opens where the last run left it) and where to write
// the frame times of a benchmark.
struct WindowAsk {
    std::optional<Vec2> size;
    std::filesystem::path frameTimes;
};

// The table's --size reads the size into the options; this notes as well
// that it was given, and adds --frame-times, which only a window honours.
std::vector<Flag> windowFlags(std::vector<Flag> flags, WindowAsk& asked) {
    for (Flag& flag : flags) {
        if (flag.name != "--size") {
            continue;
        }
        flag.apply = [read = std::move(flag.apply), &asked](LaunchOptions& options,
                                                            const std::vector<std::string>& words) {
            auto done = read(options, words);
            if (done) {
                asked.size = Vec2{static_cast<float>(options.width), static_cast<float>(options.height)};
            }
            return done;
        };
    }
    flags.push_back({"--frame-times", "", "FILE",
                     "write each frame's time to FILE, presents not waiting for the display (windowed)",
                     [&asked](LaunchOptions&, const std::vector<std::string>& words) -> Result<void> {
                         asked.frameTimes = words[0];
                         return {};
                     }});
    return flags;
}

// The game itself, on services with the log and the preference store open.
int play(Services& services, const LaunchOptions& options, const GameDescription& game,
         const Devices& devices, const WindowAsk& window) {
    World world(services);
    SceneFiles::install(world);
    if (!options.audioOut.empty() && !recordAudio(world, options.audioOut)) {
        return 2;
    }
    if (game.setup) {
        game.setup(world);
    }
    std::string first = options.scene.empty() ? game.firstScene : options.scene;
    for (const auto& step : options.startSteps) {
        if (auto started = step(services, first); !started) {
            complain(game, started.error());
            return 2;
        }
    }
    world.loadSceneNow(first);
    return options.headless
               ? runHeadless(world, options, game, devices)
               : devices.runWindowed(world, game.title, options.frames, window.size, window.frameTimes);
}

// What the options ask for once the folders are known. The maintenance
// commands write no log file and keep the game's store closed (the
// preference command opens the file itself); the game's run has both in its
// data folder.
int run(Services::Setup setup, const LaunchOptions& options, const GameDescription& game,
        const Devices& devices, const WindowAsk& window) {
    setup.onDisk = !options.validateAssets && options.prefsCommand.empty();
    Services services(std::move(setup));
    devices.registerComponents(services);
    if (game.registerTypes) {
        game.registerTypes(services);
    }
    if (options.validateAssets) {
        const int problems = validateAssets(services, std::cout);
        std::cout << (problems == 0 ? "assets ok\n" : std::to_string(problems) + " problem(s)\n");
        return problems == 0 ? 0 : 1;
    }
    if (!options.prefsCommand.empty()) {
        PreferenceStore prefs(services.log, services.app.persistentDataPath() / "prefs.sqlite");
        std::ostringstream problems;
        const int code = runPrefsCommand(prefs, options.prefsCommand, std::cout, problems);
        complain(game, problems.str());
        return code;
    }
    return play(services, options, game, devices, window);
}

} // namespace

int launch(int argc, char** argv, const GameDescription& game, const Devices& devices) {
    WindowAsk window;
    const std::vector<Flag> flags = windowFlags(flagTable(game.flags), window);
    auto options = parseCommandLine(std::vector<std::string>(argv, argv + argc), flags);
    if (!options) {
        complain(game, options.error());
        return 2;
    }
    if (options->help) {
        std::cout << usageText(game.title, flags);
        return 0;
    }
    if (options->version) {
        std::cout << game.title << " " << game.version << '\n';
        return 0;
    }
    auto folders = prepareFolders(*options, game, argv[0]);
    if (!folders) {
        complain(game, folders.error());
        return 2;
    }
    return run(std::move(folders).value(), *options, game, devices, window);
}

} // namespace engine
