#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

class Object;
class World;

// One line of a play script: its number, the command and the rest of the
// line (split into words for the commands that take words).
struct ScriptLine {
    int number = 0;
    std::string command;
    std::string rest;
    std::vector<std::string> words;
};

// Reads a play script: one command a line, "#" starts a comment. Returns
// nothing, with `error` set to "line N: ...", for an unknown command or a
// command with the wrong number of words.
std::optional<std::vector<ScriptLine>> parseScript(const std::string& text, std::string& error);

// Plays a script against a world, headless, stepping game frames at 60 fps:
// taps and keys go through the input router, expectations read the world
// and the preference store. A tap is a press, one frame, a release and one
// more frame, as a real tap spans frames.
class ScriptRunner {
public:
    struct Hooks {
        // Saves what the screen shows now to a PNG file.
        std::function<bool(const std::string& file)> screenshot;
        // Chooses puzzle number N (1-based) before its scene loads.
        std::function<bool(int number)> selectLevel;
    };

    ScriptRunner(World& world, Hooks hooks);

    // Runs every line; on the first failed expectation writes
    // "script:LINE: expected ..., found ..." to `out` and returns 1, else 0.
    int run(const std::vector<ScriptLine>& lines, std::ostream& out);

    // The object a script names: a path from the scene root ("Canvas/Play"),
    // or else the first active object of that name.
    static Object* find(World& world, const std::string& path);

private:
    // Runs one line; returns the failure text, or nothing when it passed.
    std::optional<std::string> step(const ScriptLine& line);
    void frames(long long count);

    World& world_;
    Hooks hooks_;
};

} // namespace engine
