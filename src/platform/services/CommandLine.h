#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the program was asked to do, from its command line.
struct LaunchOptions {
    bool help = false;
    bool version = false;
    // No window and no audio device: the frame loop runs on an exact clock.
    bool headless = false;
    // Quit after this many frames (0: run until asked to quit).
    long long frames = 0;
    std::string assetsDir;
    // Everything the mixer renders is written to this WAV file.
    std::string audioOut;
    // The headless screen's size in pixels (the reference size by default).
    int width = 2340;
    int height = 1080;
    // A PNG of the last frame, for headless runs.
    std::string screenshot;
    // A puzzle number to open at once (0: none).
    int level = 0;
    // The scene to start on instead of the game's first scene.
    std::string scene;
    // A play script to run headless.
    std::string script;
    std::string dataDir;
    // Check every scene and prefab file and exit.
    bool validateAssets = false;
    // The preference maintenance command and its arguments, when given.
    std::vector<std::string> prefsCommand;
};

// Parses argv. On a malformed line returns nullopt and sets `error` to one
// line saying what is wrong.
std::optional<LaunchOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error);

// The --help text.
std::string usageText();

} // namespace engine
