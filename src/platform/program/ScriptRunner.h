#pragma once

#include "platform/core/Result.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

class Object;
class ScriptRunner;
class World;

struct ScriptCommand;

// One line of a play script: its number, its command (a row of the table of
// the runner that read it) and the rest of the line, also split into words.
struct ScriptLine {
    int number = 0;
    const ScriptCommand* command = nullptr;
    std::string rest;
    std::vector<std::string> words;
};

// One command of a play script: how it is written, what the listing of
// commands says of it and what it does. It takes exactly the words its
// `arguments` name, or with `restOfLine` everything after its name (object
// paths and texts hold spaces).
struct ScriptCommand {
    std::string name;
    // "KEY VALUE", as the listing shows them.
    std::string arguments;
    std::string help;
    // Plays the line; a failure is what was expected and what was found
    // instead ("a key name, found \"Jump\"").
    std::function<Result<void>(ScriptRunner& runner, const ScriptLine& line)> play;
    bool restOfLine = false;
};

// Plays a script against a world, headless, stepping frames at the world's
// target frame rate: taps and keys go through the input router,
// expectations read the world and the preference store. A tap is a press,
// one frame, a release and one more frame, as a real tap spans frames.
class ScriptRunner {
public:
    using Screenshot = std::function<bool(const std::string& file)>;

    // The table is the engine's commands and then `gameCommands`.
    ScriptRunner(World& world, Screenshot screenshot, const std::vector<ScriptCommand>& gameCommands);

    // Reads a script: one command a line, "#" starts a comment. Fails with
    // "line N: ..." for an unknown command or one with the wrong words.
    Result<std::vector<ScriptLine>> read(const std::string& text) const;

    // Runs every line (read by this runner); on the first failed
    // expectation writes "script:LINE: expected ..., found ..." to `out` and
    // returns 1, else 0.
    int run(const std::vector<ScriptLine>& lines, std::ostream& out);

    // One row per command: how it is written and what it does.
    std::string listing() const;

    // What commands play with.
    World& world() { return world_; }
    void frames(long long count);
    double frameSeconds() const;
    // Saves what the screen shows now to a PNG file.
    bool screenshot(const std::string& file) { return screenshot_ && screenshot_(file); }

    // The object a script names: a path from the scene root ("Canvas/Play"),
    // or else the first active object of that name.
    static Object* find(World& world, const std::string& path);

private:
    const ScriptCommand* command(const std::string& name) const;

    World& world_;
    Screenshot screenshot_;
    std::vector<ScriptCommand> commands_;
};

} // namespace engine
