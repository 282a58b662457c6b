/*
 * Turns the text of a play script into lines bound to commands, and plays those lines against a
 * world. Reading settles every command and its words first, so a misspelt line fails before
 * anything is played; running then calls the commands in order and stops at the first failure.
 * Each line points into the command table of the runner that read it, so that runner must outlive
 * its lines. The table is filled in the constructor and left alone afterwards, which keeps those
 * pointers good.
 */
#include "platform/program/ScriptRunner.h"

#include "platform/core/World.h"
#include "platform/program/FrameClock.h"
#include "platform/program/ScriptCommands.h"
#include "platform/services/CommandLine.h"

#include <algorithm>
#include <sstream>

namespace engine {
namespace {

// Carriage returns count as blanks, so a script with Windows line ends reads the same. A string of
// blanks gives an empty one.
std::string trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return {};
    }
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// Whether the line holds what its command takes; else what it takes.
Result<void> checkWords(const ScriptLine& line) {
    const ScriptCommand& command = *line.command;
    if (command.restOfLine) {
        return line.rest.empty() ? fail(command.name + " takes a value") : Result<void>();
    }
    // The number comes from the help text itself: "KEY VALUE" asks for two words and an empty
    // string for none. Rewording a command's arguments therefore changes what it accepts.
    const std::size_t wanted = wordsOf(command.arguments).size();
    if (line.words.size() != wanted) {
        return fail(command.name + " takes " + std::to_string(wanted) + " word(s)");
    }
    return {};
}

} // namespace

ScriptRunner::ScriptRunner(World& world, Screenshot screenshot,
                           const std::vector<ScriptCommand>& gameCommands)
    : world_(world), screenshot_(std::move(screenshot)), commands_(engineScriptCommands()) {
    // Lookup takes the first match, so a game command with the name of an engine command is not
    // reached.
    commands_.insert(commands_.end(), gameCommands.begin(), gameCommands.end());
}

const ScriptCommand* ScriptRunner::command(const std::string& name) const {
    const auto it = std::find_if(commands_.begin(), commands_.end(),
                                 [&](const ScriptCommand& c) { return c.name == name; });
    return it == commands_.end() ? nullptr : &*it;
}

Result<std::vector<ScriptLine>> ScriptRunner::read(const std::string& text) const {
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // The comment is cut off before anything else, so no argument can hold a "#". Skipped
        // lines have been counted already, which keeps the numbers in messages true to the file.
        const std::string content = trim(raw.substr(0, raw.find('#')));
        if (content.empty()) {
            continue;
        }
        const auto space = content.find_first_of(" \t");
        const std::string name = content.substr(0, space);
        ScriptLine line{number,
                        command(name),
                        space == std::string::npos ? std::string() : trim(content.substr(space)),
                        {}};
        // Must come before the word check, which dereferences the command.
        if (!line.command) {
            return fail("line " + std::to_string(number) + ": unknown command \"" + name + "\"");
        }
        line.words = wordsOf(line.rest);
        if (auto words = checkWords(line); !words) {
            return fail("line " + std::to_string(number) + ": " + words.error());
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

int ScriptRunner::run(const std::vector<ScriptLine>& lines, std::ostream& out) {
    for (const auto& line : lines) {
        if (auto played = line.command->play(*this, line); !played) {
            out << "script:" << line.number << ": expected " << played.error() << '\n';
            return 1;
        }
    }
    return 0;
}

std::string ScriptRunner::listing() const {
    std::string out;
    for (const auto& c : commands_) {
        out += helpRow(c.arguments.empty() ? c.name : c.name + " " + c.arguments, c.help);
    }
    return out;
}

void ScriptRunner::frames(long long count) {
    for (long long i = 0; i < count; ++i) {
        world_.step(frameSeconds());
    }
}

double ScriptRunner::frameSeconds() const {
    // The qualifier is needed: the bare name would find this member instead of the free function.
    return engine::frameSeconds(world_);
}

Object* ScriptRunner::find(World& world, const std::string& path) {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    // Several roots may share a name, so the search goes on when one of them lacks the rest of the
    // path. "Canvas/Play" looks for "Play" under each root called "Canvas".
    for (const auto& root : world.roots()) {
        if (root->name() == first && !root->isDestroyPending()) {
            Object* found = slash == std::string::npos ? root.get() : root->find(path.substr(slash + 1));
            if (found) {
                return found;
            }
        }
    }
    // Only a name without a slash falls back to a search of the whole world.
    return slash == std::string::npos ? world.findByName(path) : nullptr;
}

} // namespace engine
