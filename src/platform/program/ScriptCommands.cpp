/*
 * Carries out the commands of a play script and lists them in the table the runner reads. Each
 * function gets the runner and one parsed line, and returns an empty success or a failure worded
 * to follow "expected" in the message ScriptRunner::run prints. Commands that load a scene or send
 * input play frames themselves, so the next line sees their effect; expectations play none and
 * judge the world as the line before left it. The functions index the line's words unchecked,
 * because ScriptRunner::read has already matched their number to the command's arguments.
 */
#include "platform/program/ScriptCommands.h"

#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Text.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

using Line = ScriptLine;

// The key a script names: the router's own names, plus "Return" for Enter.
std::optional<Key> scriptKey(const std::string& name) {
    if (name == "Return") {
        return Key::Enter;
    }
    return keyFromName(name);
}

// What the store holds under `key`, written as --prefs dump writes it.
std::optional<std::string> storedValue(const PreferenceStore& prefs, const std::string& key) {
    // Entries are searched in order and the first match wins. A key stored with an empty value
    // still gives a value here, which is not the same as no entry.
    for (const auto& entry : prefs.entries()) {
        if (entry.key == key) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// Takes the midpoint between corners 0 and 2. As opposite corners of a rectangle they give its
// centre even when it is rotated: (10, 20) and (30, 60) give (20, 40).
Vec2 centre(const Object& object) {
    const auto c = object.worldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

Result<void> loadScene(ScriptRunner& run, const Line& line) {
    run.world().loadSceneNow(line.words[0]);
    run.frames(1);
    return {};
}

// A press and a release at the centre of the object the line names, each
// followed by a frame.
Result<void> touch(ScriptRunner& run, const Line& line, bool press, bool release) {
    // The whole rest of the line is the path, so object names may hold spaces.
    Object* target = ScriptRunner::find(run.world(), line.rest);
    if (!target) {
        return fail("an object at \"" + line.rest + "\", found none");
    }
    auto& input = InputRouter::of(run.world());
    // The point is worked out once, before any frame. A tap thus releases where it pressed, even
    // if the frame between moves or destroys the object, and the target is not used after that
    // frame.
    const Vec2 at = centre(*target);
    if (press) {
        input.pointerDown(at);
        run.frames(1);
    }
    if (release) {
        input.pointerUp(at);
        run.frames(1);
    }
    return {};
}

Result<void> pressKey(ScriptRunner& run, const Line& line) {
    // The name is settled before any input is sent, so an unknown key plays no frame.
    auto key = scriptKey(line.words[0]);
    if (!key) {
        return fail("a key name, found \"" + line.words[0] + "\"");
    }
    auto& input = InputRouter::of(run.world());
    input.keyDown(*key);
    // This frame is stepped with the key still held; without it the press and the release would
    // fall in the same frame.
    run.frames(1);
    input.keyUp(*key);
    run.frames(1);
    return {};
}

// The longest a single script step may play, in game seconds. A bound keeps
// a typing slip ("frames 5e9") from making a script that never ends.
constexpr double kLongestStep = 3600;

// Plays frames for an amount of game seconds or of frames. Values that are
// not finite, negative or longer than an hour of game time are refused
// before any frame is played.
Result<void> wait(ScriptRunner& run, const Line& line, bool seconds) {
    const std::string& word = line.words[0];
    double amount = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), amount);
    // The number must fill the word: "5s" stops before the "s" and is refused. A number too large
    // or too small for a double passes here, since it is a number, and is refused below with the
    // message that names the range.
    if ((ec != std::errc() && ec != std::errc::result_out_of_range) || end != word.data() + word.size()) {
        return fail("a number, found \"" + word + "\"");
    }
    // The bound in frames follows the frame rate: at 60 frames a second it is 3600 / (1/60) =
    // 216000. Rounding removes the division's floating-point error.
    const double longest = seconds ? kLongestStep : std::round(kLongestStep / run.frameSeconds());
    const bool whole = seconds || std::trunc(amount) == amount;
    // The error code is tested again because "1e999" leaves the amount at 0, which would otherwise
    // pass as an empty wait. The finite test catches "nan", for which both range comparisons are
    // false.
    if (ec != std::errc() || !std::isfinite(amount) || amount < 0 || amount > longest || !whole) {
        return fail(std::string(seconds ? "a number of seconds" : "a whole number of frames") +
                    " from 0 to " + std::to_string(std::llround(longest)) + ", found \"" + word + "\"");
    }
    // Seconds go to the nearest whole frame: at 60 a second, 0.5 plays 30 frames, 0.01 plays one
    // and 0.005 plays none.
    run.frames(std::llround(seconds ? amount / run.frameSeconds() : amount));
    return {};
}

Result<void> hideApplication(ScriptRunner& run, bool hidden) {
    InputRouter::of(run.world()).applicationHidden(hidden);
    run.frames(1);
    return {};
}

Result<void> saveScreenshot(ScriptRunner& run, const Line& line) {
    if (!run.screenshot(line.words[0])) {
        return fail("a screenshot in " + line.words[0] + ", found none written");
    }
    return {};
}

Result<void> expectPref(ScriptRunner& run, const Line& line) {
    const auto& w = line.words;
    const auto value = storedValue(run.world().services().prefs, w[0]);
    // An empty optional differs from every string, so a missing key fails here too and is reported
    // as "none". The comparison is of text, so "1" and "1.0" differ.
    if (value != w[1]) {
        return fail("preference " + w[0] + " = " + w[1] + ", found " +
                    (value ? *value : std::string("none")));
    }
    return {};
}

Result<void> expectNoPref(ScriptRunner& run, const Line& line) {
    if (const auto value = storedValue(run.world().services().prefs, line.words[0])) {
        return fail("no preference " + line.words[0] + ", found " + *value);
    }
    return {};
}

Result<void> expectActive(ScriptRunner& run, const Line& line) {
    const auto& w = line.words;
    // Reading the script only counted the words, so the second one's spelling is checked when the
    // line is played.
    if (w[1] != "true" && w[1] != "false") {
        return fail("true or false, found \"" + w[1] + "\"");
    }
    Object* target = ScriptRunner::find(run.world(), w[0]);
    // A missing object counts as not active, so expecting "false" passes for it; the message below
    // still tells the two cases apart.
    const bool active = target && target->activeInHierarchy();
    if (active != (w[1] == "true")) {
        return fail(w[0] + (w[1] == "true" ? " active" : " inactive") + ", found it " +
                    (target ? (active ? "active" : "inactive") : "missing"));
    }
    return {};
}

Result<void> expectText(ScriptRunner& run, const Line& line) {
    // The path ends at the first space, so unlike a tap's it cannot hold one: "Canvas/Score 10
    // points" looks for "10 points" at "Canvas/Score". With no space the whole rest is the path
    // and the wanted text is empty.
    const auto space = line.rest.find(' ');
    const std::string path = line.rest.substr(0, space);
    const std::string wanted = space == std::string::npos ? std::string() : line.rest.substr(space + 1);
    Object* target = ScriptRunner::find(run.world(), path);
    // A missing object and an object without a text component both end in the same failure.
    const Text* text = target ? target->getComponent<Text>() : nullptr;
    if (!text) {
        return fail("a text at " + path + ", found none");
    }
    if (text->text != wanted) {
        return fail(path + " showing \"" + wanted + "\", found \"" + text->text + "\"");
    }
    return {};
}

Result<void> expectScene(ScriptRunner& run, const Line& line) {
    if (run.world().activeSceneName() != line.words[0]) {
        return fail("scene " + line.words[0] + ", found " + run.world().activeSceneName());
    }
    return {};
}

Result<void> writeLog(ScriptRunner& run, const Line& line) {
    run.world().services().log.line(line.rest);
    return {};
}

} // namespace

const std::vector<ScriptCommand>& engineScriptCommands() {
    // Built on the first call and shared from then on. The words in the second column are counted
    // to check a line, so "PATH true|false" asks for two; a final true hands the command the rest
    // of the line instead. The lambdas fix the flags by which several commands share one function.
    static const std::vector<ScriptCommand> commands{
        {"scene", "NAME", "load the scene NAME and play one frame", loadScene},
        {"tap", "PATH", "press and release on the object at PATH, a frame after each",
         [](ScriptRunner& run, const Line& line) { return touch(run, line, true, true); }, true},
        {"down", "PATH", "press on the object at PATH and play one frame",
         [](ScriptRunner& run, const Line& line) { return touch(run, line, true, false); }, true},
        {"up", "PATH", "release over the object at PATH and play one frame",
         [](ScriptRunner& run, const Line& line) { return touch(run, line, false, true); }, true},
        {"key", "NAME", "press and release the key NAME (Return for Enter), a frame after each", pressKey},
        {"wait", "SECONDS", "play the frames of SECONDS (at most 3600) of game time at the target rate",
         [](ScriptRunner& run, const Line& line) { return wait(run, line, true); }},
        {"frames", "N", "play N frames, at most an hour of game time",
         [](ScriptRunner& run, const Line& line) { return wait(run, line, false); }},
        {"pause-app", "", "hide the application, as when minimised, and play one frame",
         [](ScriptRunner& run, const Line&) { return hideApplication(run, true); }},
        {"resume-app", "", "show the application again and play one frame",
         [](ScriptRunner& run, const Line&) { return hideApplication(run, false); }},
        {"screenshot", "FILE.png", "save what the screen shows now", saveScreenshot},
        {"expect-pref", "KEY VALUE", "the store holds VALUE under KEY, as --prefs dump writes it",
         expectPref},
        {"expect-no-pref", "KEY", "the store holds nothing under KEY", expectNoPref},
        {"expect-active", "PATH true|false", "the object at PATH is active, or inactive or missing",
         expectActive},
        {"expect-text", "PATH TEXT", "the text at PATH shows TEXT exactly", expectText, true},
        {"expect-scene", "NAME", "the active scene is NAME", expectScene},
        {"log", "TEXT", "write TEXT to the log", writeLog, true},
    };
    return commands;
}

} // namespace engine
