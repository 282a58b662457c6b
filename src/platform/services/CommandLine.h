#pragma once

#include "platform/core/Result.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Services;

// A step one of the game's own flags asks for, run with the run's services
// once the world is set up and before its first scene loads; it may choose
// another first scene. A failure is the one line the program reports before
// it exits with status 2.
using StartStep = std::function<Result<void>(Services& services, std::string& firstScene)>;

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
    // The scene to start on instead of the game's first scene.
    std::string scene;
    // A play script to run headless.
    std::string script;
    std::string dataDir;
    // Check every scene and prefab file and exit.
    bool validateAssets = false;
    // The preference maintenance command and its arguments, when given.
    std::vector<std::string> prefsCommand;
    // What the game's own flags asked for, in the order they were given.
    std::vector<StartStep> startSteps;
};

// One flag of the command line: how it is written, what --help says of it
// and what it does. A flag takes exactly the words its `arguments` name, so
// the parser and the help text cannot disagree.
struct Flag {
    // "--frames".
    std::string name;
    // For one of a family of commands under one flag ("--prefs set"), the
    // command word; empty for a flag of its own.
    std::string command;
    // The words that follow, as --help shows them: "N", "KEY int|float|string VALUE".
    std::string arguments;
    std::string help;
    // Takes the words after the name (the command word first) into the
    // options; a failure is the line the parser reports.
    std::function<Result<void>(LaunchOptions&, const std::vector<std::string>& words)> apply;
    // A second spelling, which --help does not show ("-h").
    std::string alias = {};
};

// The engine's flags with the game's own after --scene, beside the other
// flags that choose where a run starts.
std::vector<Flag> flagTable(const std::vector<Flag>& gameFlags);

// Reads argv (args[0] names the program) by the table. A malformed line
// fails with one line saying what is wrong.
Result<LaunchOptions> parseCommandLine(const std::vector<std::string>& args, const std::vector<Flag>& flags);

// The --help text: a usage line naming the program, then one row per flag.
std::string usageText(const std::string& program, const std::vector<Flag>& flags);

// One row of a help listing: how a thing is written, then what it does in a
// column of its own (on the next line when the first is too long for it).
std::string helpRow(const std::string& spelling, const std::string& help);

// A flag's value as a whole number from 1 to `most`; the failure names the
// flag and the value.
Result<long long> positiveNumber(const std::string& flag, std::string_view text, long long most);

} // namespace engine
