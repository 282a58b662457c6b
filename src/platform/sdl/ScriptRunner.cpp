/*
 * Turns play-script text into checked lines and plays them against a world. Parsing looks each
 * command up in one table of word counts and stops at the first bad line, so the player indexes a
 * line's words without checking again; a line built by hand must keep those counts. Playing hands
 * each line to one step, which acts on the world, its input router, its services or a hook and
 * returns either nothing or the text that follows "expected". Scene loads, input and app pausing
 * run frames before the next line, while expectations read the state as it stands.
 */
#include "platform/sdl/ScriptRunner.h"

#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Text.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// How many words each command takes (-1: the rest of the line, at least one
// character).
const std::map<std::string, int>& commandWords() {
    // A command added here also needs a branch in step, where one that matches no branch counts as
    // passed.
    static const std::map<std::string, int> table{
        {"scene", 1},         {"level", 1},         {"tap", -1},        {"down", -1},
        {"up", -1},           {"key", 1},           {"wait", 1},        {"frames", 1},
        {"pause-app", 0},     {"resume-app", 0},    {"screenshot", 1},  {"expect-pref", 2},
        {"expect-no-pref", 1}, {"expect-active", 2}, {"expect-text", -1}, {"expect-scene", 1},
        {"log", -1},
    };
    return table;
}

std::string trim(const std::string& s) {
    // getline removes only the "\n", so "\r" is in the set to let scripts with Windows line ends
    // parse the same.
    const auto begin = s.find_first_not_of(" \t\r");
    // A blank string has to leave here, since substr would throw when given npos as its start.
    if (begin == std::string::npos) {
        return {};
    }
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// The key a script names: the router's own names, plus "Return" for Enter.
std::optional<Key> scriptKey(const std::string& name) {
    if (name == "Return") {
        return Key::Enter;
    }
    return keyFromName(name);
}

// What the store holds under `key`, written as --prefs dump writes it.
std::optional<std::string> storedValue(const PreferenceStore& prefs, const std::string& key) {
    for (const auto& entry : prefs.entries()) {
        if (entry.key == key) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// The midpoint of corners 0 and 2, which must be diagonal opposites: (0, 0) and (4, 2) give (2,
// 1).
Vec2 centre(const Object& object) {
    const auto c = object.worldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

} // namespace

std::optional<std::vector<ScriptLine>> parseScript(const std::string& text, std::string& error) {
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so messages give the line's place in
        // the script text.
        ++number;
        // A "#" ends the line wherever it stands, even inside a log or expected text: "tap Play #
        // go" leaves "tap Play".
        std::string content = trim(raw.substr(0, raw.find('#')));
        if (content.empty()) {
            continue;
        }
        ScriptLine line;
        line.number = number;
        const auto space = content.find_first_of(" \t");
        line.command = content.substr(0, space);
        // The rest keeps its inner spaces for paths and texts; the words below split it at each
        // run of whitespace.
        line.rest = space == std::string::npos ? std::string() : trim(content.substr(space));
        std::istringstream words(line.rest);
        for (std::string w; words >> w;) {
            line.words.push_back(w);
        }
        auto it = commandWords().find(line.command);
        if (it == commandWords().end()) {
            error = "line " + std::to_string(number) + ": unknown command \"" + line.command + "\"";
            return std::nullopt;
        }
        const int wanted = it->second;
        // "expect-pref volume" has one word where the table wants two, so it is refused here and
        // step can read w[1].
        const bool ok = wanted < 0 ? !line.rest.empty() : static_cast<int>(line.words.size()) == wanted;
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + line.command + " takes " +
                    (wanted < 0 ? std::string("a value") : std::to_string(wanted) + " word(s)");
            return std::nullopt;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

ScriptRunner::ScriptRunner(World& world, Hooks hooks) : world_(world), hooks_(std::move(hooks)) {}

Object* ScriptRunner::find(World& world, const std::string& path) {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    // Several roots may share a name, so the search goes on until one of them holds the rest of
    // the path. "Canvas/Play/Icon" looks for "Play/Icon" below each root named "Canvas".
    for (const auto& root : world.roots()) {
        if (root->name() == first && !root->isDestroyPending()) {
            Object* found = slash == std::string::npos ? root.get() : root->find(path.substr(slash + 1));
            if (found) {
                return found;
            }
        }
    }
    // Only a bare name falls back to the whole world; a path with a slash that leads nowhere gives
    // null.
    return slash == std::string::npos ? world.findByName(path) : nullptr;
}

void ScriptRunner::frames(long long count) {
    for (long long i = 0; i < count; ++i) {
        world_.step(kFrame);
    }
}

std::optional<std::string> ScriptRunner::step(const ScriptLine& line) {
    const auto& c = line.command;
    const auto& w = line.words;
    auto& input = InputRouter::of(world_);
    if (c == "scene") {
        world_.loadSceneNow(w[0]);
        frames(1);
    } else if (c == "level") {
        int n = 0;
        auto [end, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), n);
        // The whole word must be a number, so "3x" is refused. The hook is tested before it is
        // called, because calling an empty std::function throws.
        if (ec != std::errc() || end != w[0].data() + w[0].size() || !hooks_.selectLevel ||
            !hooks_.selectLevel(n)) {
            return "a puzzle number the game has, found \"" + w[0] + "\"";
        }
    } else if (c == "tap" || c == "down" || c == "up") {
        Object* target = find(world_, line.rest);
        if (!target) {
            return "an object at \"" + line.rest + "\", found none";
        }
        // Taken once, before any frame runs: the release lands where the press did, even if the
        // frame between moves or destroys the object.
        const Vec2 at = centre(*target);
        // "tap" passes both this test and the next one, "down" only this one and "up" only the
        // next.
        if (c != "up") {
            input.pointerDown(at);
            frames(1);
        }
        if (c != "down") {
            input.pointerUp(at);
            frames(1);
        }
    } else if (c == "key") {
        auto key = scriptKey(w[0]);
        if (!key) {
            return "a key name, found \"" + w[0] + "\"";
        }
        // The key stays down for one whole frame, and its release gets a frame of its own.
        input.keyDown(*key);
        frames(1);
        input.keyUp(*key);
        frames(1);
    } else if (c == "wait" || c == "frames") {
        double amount = 0;
        auto [end, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), amount);
        if (ec != std::errc() || end != w[0].data() + w[0].size() || amount < 0) {
            return "a number, found \"" + w[0] + "\"";
        }
        // Both round to whole frames: "wait 0.5" runs 30, "wait 0.005" is 0.3 of a frame and runs
        // none, and "frames 2.5" runs 3.
        frames(c == "wait" ? std::llround(amount / kFrame) : std::llround(amount));
    } else if (c == "pause-app" || c == "resume-app") {
        input.applicationHidden(c == "pause-app");
        frames(1);
    } else if (c == "screenshot") {
        if (!hooks_.screenshot || !hooks_.screenshot(w[0])) {
            return "a screenshot in " + w[0] + ", found none written";
        }
    } else if (c == "expect-pref") {
        const auto value = storedValue(world_.services().prefs, w[0]);
        // An empty optional equals no string, so a preference that isn't stored fails whatever
        // value is expected.
        if (value != w[1]) {
            return "preference " + w[0] + " = " + w[1] + ", found " + (value ? *value : std::string("none"));
        }
    } else if (c == "expect-no-pref") {
        if (const auto value = storedValue(world_.services().prefs, w[0])) {
            return "no preference " + w[0] + ", found " + *value;
        }
    } else if (c == "expect-active") {
        if (w[1] != "true" && w[1] != "false") {
            return "true or false, found \"" + w[1] + "\"";
        }
        Object* target = find(world_, w[0]);
        // A missing object counts as inactive, so "expect-active Popup false" also passes when
        // there is no Popup.
        const bool active = target && target->activeInHierarchy();
        if (active != (w[1] == "true")) {
            return w[0] + (w[1] == "true" ? " active" : " inactive") + ", found it " +
                   (target ? (active ? "active" : "inactive") : "missing");
        }
    } else if (c == "expect-text") {
        const auto space = line.rest.find(' ');
        const std::string path = line.rest.substr(0, space);
        // The path ends at the first space, so it can't contain one itself. With no space the
        // expected text is empty, and "expect-text Title" passes only if Title shows nothing.
        const std::string wanted = space == std::string::npos ? std::string() : line.rest.substr(space + 1);
        Object* target = find(world_, path);
        const Text* text = target ? target->getComponent<Text>() : nullptr;
        if (!text) {
            return "a text at " + path + ", found none";
        }
        if (text->text != wanted) {
            return path + " showing \"" + wanted + "\", found \"" + text->text + "\"";
        }
    } else if (c == "expect-scene") {
        if (world_.activeSceneName() != w[0]) {
            return "scene " + w[0] + ", found " + world_.activeSceneName();
        }
    } else if (c == "log") {
        world_.services().log.line(line.rest);
    }
    return std::nullopt;
}

int ScriptRunner::run(const std::vector<ScriptLine>& lines, std::ostream& out) {
    for (const auto& line : lines) {
        if (auto failure = step(line)) {
            // The step's text already holds the "found" half, giving for example "script:7:
            // expected scene Menu, found Game".
            out << "script:" << line.number << ": expected " << *failure << '\n';
            return 1;
        }
    }
    return 0;
}

} // namespace engine
