/*
 * Runs the launcher on made-up command lines and checks its exit status, its output and what it
 * asks of the game and the devices. The Launching fixture describes a small game whose callbacks,
 * like those of its devices, write what they receive into the fixture's counters and lists. A test
 * calls launch(), once or several times, and then reads those records, which add up over the runs
 * of one test. Windowed runs end in runWindowed; runs with a script go through NotingDisplay.
 */
#include "platform/program/Launcher.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/services/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::World;

// A display that notes the screenshots asked of it.
class NotingDisplay : public engine::HeadlessDisplay {
public:
    // The list belongs to the fixture and is held by reference, so the test can still read it when
    // the run and its display are over.
    explicit NotingDisplay(std::vector<std::string>& shots) : shots_(shots) {}
    engine::Vec2 size() const override { return {640, 480}; }
    bool screenshot(World&, const std::string& file) override {
        // Notes the name and reports success without writing an image.
        shots_.push_back(file);
        return true;
    }

private:
    std::vector<std::string>& shots_;
};

// A game of two scenes built in code, "Menu" (the first) and "Board", with
// a flag --board that starts on the board and a script command "score N";
// devices that note what the program asked of them.
class Launching : public ::testing::Test {
protected:
    Launching() {
        game.title = "demo";
        game.dataFolder = "demo-game";
        game.version = "2.5";
        game.firstScene = "Menu";
        // Shares its counter with devices.registerComponents below, so a run that plays adds 2.
        game.registerTypes = [this](engine::Services&) { ++registered; };
        game.setup = [](World& world) {
            for (const char* scene : {"Menu", "Board"}) {
                world.registerScene(scene, [](World& w) { w.createObject("Canvas"); });
            }
        };
        game.flags = {
            {"--board", "", "", "start on the board",
             [](engine::LaunchOptions& options, const std::vector<std::string>&) -> engine::Result<void> {
                 // Reading the flag only queues a step. The step runs later, when the first
                 // scene's name is known, and may replace that name or stop the launch with an
                 // error.
                 options.startSteps.push_back(
                     [](engine::Services&, std::string& first) -> engine::Result<void> {
                         if (first == "Closed") {
                             return engine::fail("the board is closed");
                         }
                         first = "Board";
                         return {};
                     });
                 return {};
             }}};
        game.scriptCommands = {
            {"score", "N", "note a score",
             [this](engine::ScriptRunner&, const engine::ScriptLine& line) -> engine::Result<void> {
                 // The words exclude the command's own name: "score 12" gives "12" at index 0. A
                 // line with no word is refused before it gets here.
                 scores.push_back(line.words[0]);
                 return {};
             }}};
        devices.registerComponents = [this](engine::Services&) { ++registered; };
        devices.runWindowed = [this](World& world, const std::string& title, long long frames,
                                     std::optional<engine::Vec2> firstSize,
                                     const std::filesystem::path& frameTimes) {
            // One line for each run, with the optional parts left out when not given: "demo Menu 1
            // at 1600x900", or "demo Menu 2 timed to times.txt". Only the file name of the timing
            // path is kept, so the tests do not depend on its folder.
            windowed.push_back(title + " " + world.activeSceneName() + " " + std::to_string(frames) +
                               (firstSize ? " at " + std::to_string(static_cast<int>(firstSize->x)) + "x" +
                                                std::to_string(static_cast<int>(firstSize->y))
                                          : "") +
                               (frameTimes.empty() ? "" : " timed to " + frameTimes.filename().string()));
            dataFolder = world.services().app.persistentDataPath();
            return 0;
        };
        devices.openHeadless = [this](int, int, engine::Services&) {
            return std::make_unique<NotingDisplay>(shots);
        };
    }

    // Runs the program on these arguments (after the program's name and
    // the test's own data folder).
    int launch(std::vector<std::string> args) {
        // Must come before the loop below, which stores pointers into these strings; inserting
        // afterwards could move them. The loop takes each string by reference for the same reason.
        args.insert(args.begin(), {"demo", "--data-dir", folder.path().string()});
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        return engine::launch(static_cast<int>(argv.size()), argv.data(), game, devices);
    }

    std::filesystem::path writeScript(const std::string& text) {
        const auto file = folder.path() / "play.script";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // launch() opens the file.
        std::ofstream(file) << text;
        return file;
    }

    servicestest::TempFolder folder;
    engine::GameDescription game;
    engine::Devices devices;
    int registered = 0;
    std::vector<std::string> windowed;
    std::vector<std::string> shots;
    std::vector<std::string> scores;
    // The data folder of the last run's services.
    std::filesystem::path dataFolder;
};

TEST_F(Launching, HelpAndVersionNameTheGameAndRunNothing) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(launch({"--help"}), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    // Finding the text at position 0 means the help starts with it; the options that follow are
    // free to change.
    EXPECT_EQ(help.rfind("usage: demo [options]\n", 0), 0u);
    EXPECT_NE(help.find("\n  --board                start on the board\n"), std::string::npos);

    testing::internal::CaptureStdout();
    EXPECT_EQ(launch({"--version"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "demo 2.5\n");
    EXPECT_EQ(registered, 0);
    EXPECT_TRUE(windowed.empty());
}

TEST_F(Launching, TheWindowOpensOnTheSceneTheFlagsChoose) {
    EXPECT_EQ(launch({"--frames", "3"}), 0);
    EXPECT_EQ(launch({"--scene", "Board"}), 0);
    EXPECT_EQ(launch({"--board"}), 0);
    // Without --frames the window is given 0.
    EXPECT_EQ(windowed, (std::vector<std::string>{"demo Menu 3", "demo Board 0", "demo Board 0"}));
    // The devices' types and the game's, on every run that plays.
    EXPECT_EQ(registered, 6);
    EXPECT_EQ(dataFolder, std::filesystem::absolute(folder.path()));
}

// --size is the window's first size when given, even the headless default;
// without it the window chooses its own.
TEST_F(Launching, TheWindowOpensAtTheSizeAskedFor) {
    EXPECT_EQ(launch({"--size", "1600x900", "--frames", "1"}), 0);
    EXPECT_EQ(launch({"--size", "2340x1080", "--frames", "1"}), 0);
    EXPECT_EQ(launch({"--frames", "1"}), 0);
    EXPECT_EQ(windowed, (std::vector<std::string>{"demo Menu 1 at 1600x900", "demo Menu 1 at 2340x1080",
                                                  "demo Menu 1"}));
}

TEST_F(Launching, FrameTimesAreAskedOfTheWindowOnly) {
    EXPECT_EQ(launch({"--frame-times", "times.txt", "--frames", "2"}), 0);
    EXPECT_EQ(launch({"--frames", "2"}), 0);
    EXPECT_EQ(windowed, (std::vector<std::string>{"demo Menu 2 timed to times.txt", "demo Menu 2"}));
    testing::internal::CaptureStderr();
    // A flag with its value missing stops the launch with status 2, before any window opens.
    EXPECT_EQ(launch({"--frame-times"}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "demo: --frame-times needs a value\n");
}

TEST_F(Launching, AFailedStartStepIsReportedAndNothingPlays) {
    testing::internal::CaptureStderr();
    // --scene makes the first scene "Closed", which is the one name the step queued by --board
    // refuses. Its message comes out behind the game's title, with status 2.
    EXPECT_EQ(launch({"--scene", "Closed", "--board"}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "demo: the board is closed\n");
    EXPECT_TRUE(windowed.empty());
}

TEST_F(Launching, MalformedLinesAreReportedWithTheGamesName) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(launch({"--board", "--fullscreen"}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "demo: unknown option \"--fullscreen\" (see --help)\n");
}

TEST_F(Launching, AHeadlessScriptPlaysTheGamesCommandsAndSavesTheScreenshot) {
    const auto script = writeScript("expect-scene Board\nscore 12\nscreenshot mid.png\n");
    // --board makes the script's expect-scene hold. The script's own screenshot comes first, and
    // the one from the command line is taken after the script has ended.
    EXPECT_EQ(launch({"--board", "--script", script.string(), "--screenshot", "last.png"}), 0);
    EXPECT_EQ(scores, std::vector<std::string>{"12"});
    EXPECT_EQ(shots, (std::vector<std::string>{"mid.png", "last.png"}));
    EXPECT_TRUE(windowed.empty());
}

TEST_F(Launching, AScriptThatCannotBeReadEndsTheRunWithStatusTwo) {
    const auto script = writeScript("score\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(launch({"--script", script.string()}), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    // Only the start is compared, since the list of commands follows; the whole text is printed on
    // a mismatch.
    EXPECT_EQ(
        err.rfind("demo: " + script.string() + ": line 1: score takes 1 word(s)\nscript commands:\n", 0), 0u)
        << err;
    EXPECT_NE(err.find("\n  score N                note a score\n"), std::string::npos);
    EXPECT_TRUE(scores.empty());
}

TEST_F(Launching, AFailedExpectationEndsTheRunWithStatusOne) {
    const auto script = writeScript("expect-scene Board\nscore 1\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(launch({"--script", script.string()}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "script:1: expected scene Board, found Menu\n");
    EXPECT_TRUE(scores.empty());
}

} // namespace
