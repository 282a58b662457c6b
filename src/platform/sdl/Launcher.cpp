/*
 * Takes the program from its command line to an exit code. Options are parsed first, then the
 * folders are prepared, the services built and the component types registered; after that either a
 * maintenance command runs and returns, or a world is made, given its first scene and handed to
 * the headless or the windowed run. Types have to be registered before a scene is loaded, as scene
 * files name them. Here 2 stands for options, folders or files that cannot be used, and 1 for
 * asset problems or a failed final screenshot.
 */
#include "platform/sdl/Launcher.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/data/PrefsCommand.h"
#include "platform/data/SceneFiles.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/ScriptRunner.h"
#include "platform/sdl/WindowLoop.h"

#include "platform/ui/Screen.h"

#include <SDL.h>
#include <fstream>
#include <iostream>
#include <sstream>

namespace engine {

// The assets folder must exist already, while the data folder is created when needed. An option
// left empty leaves its path unset; launch then searches for the assets itself.
std::optional<Services::Setup> prepareFolders(const LaunchOptions& options) {
    Services::Setup setup;
    if (!options.assetsDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.assetsDir, ec)) {
            std::cerr << "gemsort: no assets folder at " << options.assetsDir << '\n';
            return std::nullopt;
        }
        setup.dataPath = std::filesystem::absolute(options.assetsDir, ec);
    }
    if (!options.dataDir.empty()) {
        std::error_code ec;
        // The outcome is judged by the test that follows, which accepts a folder that was already
        // there and refuses a plain file of that name.
        std::filesystem::create_directories(options.dataDir, ec);
        if (!std::filesystem::is_directory(options.dataDir, ec)) {
            std::cerr << "gemsort: cannot use " << options.dataDir << " as the data folder\n";
            return std::nullopt;
        }
        setup.persistentPath = std::filesystem::absolute(options.dataDir, ec);
    }
    return setup;
}

namespace {

// SDL's own state for a headless run (no video or audio device is opened),
// released when the run ends.
struct SdlSession {
    SdlSession() { SDL_Init(0); }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

} // namespace

int runHeadless(World& world, const LaunchOptions& options, const GameDescription& game) {
    // Declared first so that it is destroyed last: SDL shuts down only after the offscreen target
    // is gone.
    SdlSession sdl;
    Services& services = world.services();
    OffscreenTarget target(options.width, options.height, services);
    // Set before any frame is stepped, so the interface is laid out for the size of the target.
    Screen::of(world).setSize(target.size());
    int code = 0;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            std::cerr << "gemsort: cannot read the script " << options.script << '\n';
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto lines = parseScript(text.str(), error);
        if (!lines) {
            std::cerr << "gemsort: " << options.script << ": " << error << '\n';
            return 2;
        }
        // The hook holds references to the target and the world, which both outlive the runner
        // made below.
        ScriptRunner::Hooks hooks{[&](const std::string& file) { return target.screenshot(world, file); },
                                  {}};
        // The hook stays empty when the game has no level selection, so the runner can tell that
        // it is absent.
        if (game.selectLevel) {
            hooks.selectLevel = [&](int number) { return game.selectLevel(services, number); };
        }
        ScriptRunner runner(world, std::move(hooks));
        code = runner.run(*lines, std::cerr);
    } else {
        // A target rate of zero or less is taken as 1, giving frames of one second instead of a
        // division by zero. A rate of 60 gives 1/60.
        const double frame = 1.0 / std::max(1, world.time().targetFrameRate);
        // Zero frames means no limit: the loop then ends only when the game asks to quit. That is
        // asked after the step, so at least one frame is played.
        for (long long i = 0; options.frames == 0 || i < options.frames; ++i) {
            world.step(frame);
            if (services.app.quitRequested()) {
                break;
            }
        }
    }
    // A failed screenshot turns success into 1 but leaves a code the script already set. It is
    // taken before the world quits, while the scene can still be drawn.
    if (!options.screenshot.empty() && !target.screenshot(world, options.screenshot)) {
        code = code == 0 ? 1 : code;
    }
    world.quit();
    return code;
}

int launch(int argc, char** argv, const GameDescription& game) {
    std::string error;
    auto options = parseCommandLine(std::vector<std::string>(argv, argv + argc), error);
    if (!options) {
        std::cerr << "gemsort: " << error << '\n';
        return 2;
    }
    // Help and version are answered before the folders are prepared, so they create nothing on
    // disk.
    if (options->help) {
        std::cout << usageText();
        return 0;
    }
    if (options->version) {
        std::cout << "gemsort " << Application::version() << '\n';
        return 0;
    }
    auto setup = prepareFolders(*options);
    if (!setup) {
        return 2;
    }
    if (setup->dataPath.empty()) {
        setup->dataPath = Application::findDataPath(std::filesystem::absolute(argv[0]));
    }
    // The maintenance commands write no log file and keep the game's store
    // closed (the preference command opens the file itself).
    const bool maintenance = options->validateAssets || !options->prefsCommand.empty();
    setup->onDisk = !maintenance;
    Services services(std::move(*setup));
    registerEngineComponents(services);
    if (game.registerTypes) {
        game.registerTypes(services);
    }
    if (options->validateAssets) {
        const int problems = validateAssets(services, std::cout);
        std::cout << (problems == 0 ? "assets ok\n" : std::to_string(problems) + " problem(s)\n");
        return problems == 0 ? 0 : 1;
    }
    if (!options->prefsCommand.empty()) {
        PreferenceStore prefs(services.log, services.app.persistentDataPath() / "prefs.sqlite");
        return runPrefsCommand(prefs, options->prefsCommand, std::cout, std::cerr);
    }

    int code = 0;
    {
        // The services are declared outside this block and outlive the world that uses them.
        World world(services);
        SceneFiles::install(world);
        // Recording is set up before the first scene loads. A failure does not return at once but
        // sets the code, which skips the run below.
        if (!options->audioOut.empty() && !recordAudio(world, options->audioOut)) {
            code = 2;
        }
        if (game.setup) {
            game.setup(world);
        }
        std::string first = options->scene.empty() ? game.firstScene : options->scene;
        // Zero means no level was asked for. A chosen level takes precedence over a scene named in
        // the options, since it replaces the first scene.
        if (options->level > 0) {
            if (game.selectLevel && game.selectLevel(services, options->level)) {
                first = game.puzzleScene;
            } else {
                std::cerr << "gemsort: there is no puzzle number " << options->level << '\n';
                code = 2;
            }
        }
        if (code == 0) {
            world.loadSceneNow(first);
            code = options->headless ? runHeadless(world, *options, game)
                                     : runWindowed(world, game.title, options->frames);
        }
    }
    return code;
}

} // namespace engine
