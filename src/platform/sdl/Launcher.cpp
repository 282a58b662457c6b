#include "platform/sdl/Launcher.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/PreferenceStore.h"
#include "platform/data/SceneFiles.h"
#include "platform/data/PrefsCommand.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/sdl/WindowLoop.h"
#include "platform/services/Application.h"

#include <iostream>

namespace engine {

bool prepareFolders(const LaunchOptions& options) {
    if (!options.assetsDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.assetsDir, ec)) {
            std::cerr << "gemsort: no assets folder at " << options.assetsDir << '\n';
            return false;
        }
        Application::setDataPath(std::filesystem::absolute(options.assetsDir, ec));
    }
    if (!options.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.dataDir, ec);
        if (!std::filesystem::is_directory(options.dataDir, ec)) {
            std::cerr << "gemsort: cannot use " << options.dataDir << " as the data folder\n";
            return false;
        }
        Application::setPersistentDataPath(std::filesystem::absolute(options.dataDir, ec));
    }
    return true;
}

int runHeadless(World& world, long long frames) {
    const double frame = 1.0 / std::max(1, world.time().targetFrameRate);
    for (long long i = 0; frames == 0 || i < frames; ++i) {
        world.step(frame);
        if (Application::quitRequested()) {
            break;
        }
    }
    world.quit();
    return 0;
}

int launch(int argc, char** argv, const GameDescription& game) {
    std::string error;
    auto options = parseCommandLine(std::vector<std::string>(argv, argv + argc), error);
    if (!options) {
        std::cerr << "gemsort: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << usageText();
        return 0;
    }
    if (options->version) {
        std::cout << "gemsort " << Application::version() << '\n';
        return 0;
    }
    if (!prepareFolders(*options)) {
        return 2;
    }
    if (options->assetsDir.empty()) {
        Application::setDataPath(Application::findDataPath(std::filesystem::absolute(argv[0])));
    }
    registerEngineComponents();
    if (game.registerTypes) {
        game.registerTypes();
    }
    if (options->validateAssets) {
        const int problems = validateAssets(Application::dataPath(), std::cout);
        std::cout << (problems == 0 ? "assets ok\n" : std::to_string(problems) + " problem(s)\n");
        return problems == 0 ? 0 : 1;
    }
    const auto store = Application::persistentDataPath() / "prefs.sqlite";
    if (!options->prefsCommand.empty()) {
        PreferenceStore prefs(store);
        return runPrefsCommand(prefs, options->prefsCommand, std::cout, std::cerr);
    }

    Log::openFile(Application::persistentDataPath());
    Prefs::open(store);
    int code = 0;
    {
        World world;
        SceneFiles::install(world);
        if (!options->audioOut.empty() && !recordAudio(world, options->audioOut)) {
            code = 2;
        }
        if (game.setup) {
            game.setup(world);
        }
        world.loadSceneNow(game.firstScene);
        if (code == 0) {
            code = options->headless ? runHeadless(world, options->frames)
                                     : runWindowed(world, game.title, options->frames);
        }
    }
    Prefs::close();
    Log::closeFile();
    return code;
}

} // namespace engine
