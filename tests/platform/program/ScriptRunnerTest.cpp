/*
 * Plays scripts of one-command lines against a small world and checks what they do. Most tests go
 * through the fixture's play(), which hands the text to read() and the resulting lines to run(),
 * so a badly formed line shows up as a reading error and a step that fails as a result of 1 with a
 * message in `out`. Effects are observed through click counters and through vectors filled by the
 * chapter command and the screenshot callback. Other tests measure how many frames a command steps
 * at a given target rate, and look at the listing of commands.
 */
#include "platform/program/ScriptRunner.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using engine::ScriptCommand;
using engine::ScriptLine;
using engine::ScriptRunner;

// A command a game might add: "chapter N" notes the number it was given.
ScriptCommand chapterCommand(std::vector<std::string>& chosen) {
    // The handler keeps a reference to `chosen`, so that vector has to outlive the runner holding
    // the command.
    return {"chapter", "N", "choose chapter N",
            [&chosen](ScriptRunner&, const ScriptLine& line) -> engine::Result<void> {
                // The words exclude the command's own name, so "chapter 3" stores "3". Taking the
                // first one unchecked relies on reading having refused a chapter line without its
                // one word.
                chosen.push_back(line.words[0]);
                return {};
            }};
}

// A scene "Menu" of a canvas holding a button "Play" (counting its clicks),
// a button with a space in its name and a title text, and an empty
// in-memory preference store.
class Scripts : public ::testing::Test {
protected:
    // The scene is built by a callback that captures the fixture, and is loaded here so that a
    // test's first line already finds it. Parenting to the canvas is what gives the paths the
    // scripts use, such as Canvas/Play.
    Scripts() {
        world.registerScene("Menu", [this](engine::World& w) {
            engine::Object* canvas = w.createObject("Canvas");
            canvas->setSize({2340, 1080});
            button(*canvas, "Play", {600, 540}, plays);
            button(*canvas, "Big Button", {1700, 540}, bigPlays);
            engine::Object* title = w.createObject("Title", canvas);
            title->addComponent<engine::Text>()->text = "Play";
        });
        world.loadSceneNow("Menu");
    }
    // The position is the button's middle: with a width of 400, Play spans x 400 to 800 and Big
    // Button 1500 to 1900, so a tap in the middle of one cannot land on the other. The listener
    // refers to the caller's counter, which must live as long as the button.
    void button(engine::Object& canvas, const std::string& name, engine::Vec2 centre, int& clicks) {
        engine::Object* o = world.createObject(name, &canvas);
        o->setSize({400, 200});
        o->setWorldPosition({centre.x, centre.y, 0});
        o->addComponent<engine::Image>();
        o->addComponent<engine::Button>()->onClick.addListener([&clicks] { ++clicks; });
    }

    // Reads and plays `text`; what the runner wrote on failure goes to `out`.
    int play(const std::string& text) {
        auto lines = runner.read(text);
        EXPECT_TRUE(lines) << lines.error();
        // A reading error gives -1, which matches neither the 0 nor the 1 the tests expect from a
        // run.
        return lines ? runner.run(*lines, out) : -1;
    }

    // Declaration order matters: the world is built from the services, and the runner from the
    // world and `chapters`. Destruction runs the other way, so the runner goes before what it
    // refers to.
    engine::Services services;
    engine::World world{services};
    int plays = 0;
    int bigPlays = 0;
    std::vector<std::string> chapters;
    std::vector<std::string> shots;
    std::ostringstream out;
    ScriptRunner runner{world,
                        [this](const std::string& file) {
                            // The name is noted even when the callback goes on to report failure,
                            // which it does for one file name so that a test can see a screenshot
                            // fail.
                            shots.push_back(file);
                            return file != "unwritable.png";
                        },
                        {chapterCommand(chapters)}};
};

TEST_F(Scripts, ReadingRefusesUnknownCommandsAndWrongWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump Canvas/Play", "line 1: unknown command \"jump\""},
        {"# a comment\n\nscene", "line 3: scene takes 1 word(s)"},
        {"expect-pref language", "line 1: expect-pref takes 2 word(s)"},
        {"pause-app now", "line 1: pause-app takes 0 word(s)"},
        {"tap   # nothing to tap", "line 1: tap takes a value"},
        {"chapter", "line 1: chapter takes 1 word(s)"},
    };
    for (const auto& [text, error] : cases) {
        auto lines = runner.read(text);
        ASSERT_FALSE(lines) << text;
        EXPECT_EQ(lines.error(), error);
    }
}

TEST_F(Scripts, TapsKeysAndExpectationsPlayThroughTheWorld) {
    // Set before playing, since the script expects this preference to be there and curLevel to be
    // absent.
    services.prefs.setString("language", "English");
    EXPECT_EQ(play("expect-scene Menu\n"
                   "tap Canvas/Play   # a press and a release\n"
                   "tap Canvas/Big Button\n"
                   "down Canvas/Play\n"
                   "up Canvas/Play\n"
                   "expect-text Canvas/Title Play\n"
                   "expect-active Canvas/Play true\n"
                   "expect-active Canvas/Missing false\n"
                   "expect-pref language English\n"
                   "expect-no-pref curLevel\n"
                   "screenshot first.png\n"
                   "chapter 3\n"),
              0)
        << out.str();
    // One click comes from the tap and one from the separate down and up. The Big Button tap shows
    // that a path may contain a space.
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(bigPlays, 1);
    EXPECT_EQ(shots, std::vector<std::string>{"first.png"});
    EXPECT_EQ(chapters, std::vector<std::string>{"3"});

    // Return goes to the selected button, so the selection is made first; the click brings the
    // count from 2 to 3.
    engine::InputRouter::of(world).setSelected(ScriptRunner::find(world, "Canvas/Play"));
    EXPECT_EQ(play("key Return"), 0) << out.str();
    EXPECT_EQ(plays, 3);
}

TEST_F(Scripts, AFailureNamesItsLineAndEndsTheScript) {
    services.prefs.setString("language", "English");
    // All of these lines pass reading and fail only when played, even those with a malformed value
    // such as "key Jump".
    const std::pair<const char*, const char*> cases[] = {
        {"expect-scene Settings", "scene Settings, found Menu"},
        {"tap Canvas/Quit", "an object at \"Canvas/Quit\", found none"},
        {"key Jump", "a key name, found \"Jump\""},
        {"wait soon", "a number, found \"soon\""},
        {"frames -2", "a whole number of frames from 0 to 216000, found \"-2\""},
        {"expect-pref language Tamil", "preference language = Tamil, found English"},
        {"expect-pref volume 3", "preference volume = 3, found none"},
        {"expect-no-pref language", "no preference language, found English"},
        {"expect-active Canvas/Play false", "Canvas/Play inactive, found it active"},
        {"expect-active Canvas/Quit true", "Canvas/Quit active, found it missing"},
        {"expect-active Canvas/Play maybe", "true or false, found \"maybe\""},
        {"expect-text Canvas/Title Quit", "Canvas/Title showing \"Quit\", found \"Play\""},
        {"expect-text Canvas/Play Play", "a text at Canvas/Play, found none"},
        {"screenshot unwritable.png", "a screenshot in unwritable.png, found none written"},
    };
    for (const auto& [line, expected] : cases) {
        // The stream belongs to the fixture and is shared by all cases, so the previous message is
        // cleared before an exact comparison.
        out.str("");
        EXPECT_EQ(play(std::string("expect-scene Menu\n") + line + "\ntap Canvas/Play\n"), 1) << line;
        EXPECT_EQ(out.str(), std::string("script:2: expected ") + expected + "\n");
    }
    // Every script ends with a tap on Play, so a count of 0 proves that nothing after the failing
    // line was played.
    EXPECT_EQ(plays, 0);
}

// Waits that would play no frame or never end are refused on their line
// before a frame is played: no step of a script plays more than an hour of
// game time.
TEST_F(Scripts, WaitsOutOfRangeAreRefusedWithTheirLine) {
    // At 60 frames a second an hour is 3600 * 60 = 216000 frames, so 216001 is one past the range
    // named in the message.
    world.time().targetFrameRate = 60;
    const std::pair<const char*, const char*> cases[] = {
        {"wait inf", "a number of seconds from 0 to 3600, found \"inf\""},
        {"wait nan", "a number of seconds from 0 to 3600, found \"nan\""},
        {"wait -nan", "a number of seconds from 0 to 3600, found \"-nan\""},
        {"wait 1e300", "a number of seconds from 0 to 3600, found \"1e300\""},
        {"wait 3600.5", "a number of seconds from 0 to 3600, found \"3600.5\""},
        {"wait -0.5", "a number of seconds from 0 to 3600, found \"-0.5\""},
        {"frames 1e300", "a whole number of frames from 0 to 216000, found \"1e300\""},
        {"frames 5e9", "a whole number of frames from 0 to 216000, found \"5e9\""},
        {"frames inf", "a whole number of frames from 0 to 216000, found \"inf\""},
        {"frames 216001", "a whole number of frames from 0 to 216000, found \"216001\""},
        {"frames 2.5", "a whole number of frames from 0 to 216000, found \"2.5\""},
    };
    for (const auto& [line, expected] : cases) {
        out.str("");
        // Taken before the whole script, so the equality below also requires that expect-scene
        // steps no frame.
        const long long before = world.time().frameCount;
        EXPECT_EQ(play(std::string("expect-scene Menu\n") + line + "\ntap Canvas/Play\n"), 1) << line;
        EXPECT_EQ(out.str(), std::string("script:2: expected ") + expected + "\n");
        EXPECT_EQ(world.time().frameCount, before) << line;
    }
    EXPECT_EQ(plays, 0);
}

// A script line, the target rate it is played at and the number of frames it should step.
struct ClockCase {
    int frameRate;
    const char* line;
    long long frames;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClockCase; failures then show the script line and not raw bytes.
void PrintTo(const ClockCase& c, std::ostream* out) {
    *out << '"' << c.line << "\" at " << c.frameRate << " fps";
}

class ScriptClock : public Scripts, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ScriptClock, FramesFollowTheWorldsTargetFrameRate) {
    // The rate has to be set before playing, as the number of frames for a wait in seconds depends
    // on it.
    world.time().targetFrameRate = GetParam().frameRate;
    const long long before = world.time().frameCount;
    const double timeBefore = world.time().time;
    ASSERT_EQ(play(GetParam().line), 0) << out.str();
    const long long stepped = world.time().frameCount - before;
    EXPECT_EQ(stepped, GetParam().frames);
    // Game time must advance by the frames stepped over the rate: 25 frames at 50 a second make
    // 0.5 seconds.
    EXPECT_NEAR(world.time().time - timeBefore, static_cast<double>(stepped) / GetParam().frameRate, 1e-5);
}

// A wait scales with the rate, 0.1 seconds at 30 giving 3 frames, while "frames 7" gives 7 as
// written. The two rows of 28800 frames are a full hour at 8 a second, showing that the upper end
// of the range is accepted.
INSTANTIATE_TEST_SUITE_P(Table, ScriptClock,
                         ::testing::Values(ClockCase{60, "wait 1", 60}, ClockCase{30, "wait 1", 30},
                                           ClockCase{50, "wait 0.5", 25}, ClockCase{30, "wait 0.1", 3},
                                           ClockCase{60, "wait 0", 0}, ClockCase{30, "frames 7", 7},
                                           ClockCase{8, "wait 3600", 28800}, ClockCase{8, "frames 28800", 28800},
                                           ClockCase{30, "tap Canvas/Play", 2},
                                           ClockCase{30, "scene Menu", 1}, ClockCase{30, "pause-app", 1}));

TEST_F(Scripts, TheListingShowsEveryCommandOnce) {
    const std::string listing = runner.listing();
    // The leading newline ties each match to the start of a row.
    for (const char* row : {"\n  wait SECONDS ", "\n  expect-pref KEY VALUE ",
                            "\n  chapter N              choose chapter N\n"}) {
        EXPECT_NE(listing.find(row), std::string::npos) << row;
    }
    // Searching backwards from position 0 can match only at the very start, so this asks for scene
    // to be the first row. That row has no newline before it, and a match in the next check would
    // therefore be a second one.
    EXPECT_EQ(listing.rfind("  scene NAME ", 0), 0u);
    EXPECT_EQ(listing.find("\n  scene "), std::string::npos);
}

} // namespace
