#pragma once

#include "platform/services/CommandLine.h"
#include "platform/services/Services.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

class World;

// What a game gives the launcher: its title, the scene it starts on, a step
// that registers its component types with the run's services (before any
// file is read), and a set-up step for the world (scenes built in code,
// subsystems).
struct GameDescription {
    std::string title;
    std::string firstScene;
    std::function<void(Services&)> registerTypes;
    std::function<void(World&)> setup;
    // Chooses puzzle number N (1-based) for --level N and a play script's
    // "level N"; false for a number the game does not have.
    std::function<bool(Services&, int)> selectLevel;
    // The scene that plays the chosen puzzle.
    std::string puzzleScene;
};

// The folders of the command line, checked (and the data folder made) for
// the run's services; empty for those not given. Nothing, after one line on
// stderr, when a folder is unusable.
std::optional<Services::Setup> prepareFolders(const LaunchOptions& options);

// Runs the world without a window on an exact clock at its target frame
// rate, until the game quits or `frames` frames have passed, or plays the
// script of the options; then saves the screenshot asked for.
int runHeadless(World& world, const LaunchOptions& options, const GameDescription& game);

// The whole program: options, maintenance commands, then the game in a
// window or headless.
int launch(int argc, char** argv, const GameDescription& game);

} // namespace engine
