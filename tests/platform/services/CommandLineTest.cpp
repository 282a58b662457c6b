/*
 * Checks how a list of words becomes launch options, how bad input is worded and how the help text
 * is laid out. Each test gets a flag table from `flagTable`, either the engine's flags alone or
 * those plus a sample game flag, and hands it to `parseCommandLine` or `usageText`. Parsing
 * returns a result that must be tested before its options are read. A game flag acts in two
 * stages: its parser checks the word and stores a start step, and the step runs later with the
 * services.
 */
#include <gtest/gtest.h>

#include "platform/services/CommandLine.h"
#include "platform/services/Services.h"

using engine::Flag;
using engine::LaunchOptions;
using engine::parseCommandLine;

namespace {

// An empty list adds no game flags, so this is the table against which "--chapter" is unknown.
const std::vector<Flag> kEngineOnly = engine::flagTable({});

// A flag a game might add: "--chapter N" starts on the scene "Chapter<N>".
Flag chapterFlag() {
    // The empty second entry means that there is no other spelling. "N" names the one word the
    // flag takes, which reaches the parser as `words[0]`.
    return {"--chapter", "", "N", "start on chapter N",
            [](LaunchOptions& options, const std::vector<std::string>& words) -> engine::Result<void> {
                // 9 is the highest number accepted, so "--chapter 10" is refused with the same
                // message as a word that is no number.
                auto n = engine::positiveNumber("--chapter", words[0], 9);
                if (!n) {
                    return engine::fail(n.error());
                }
                // The number is copied into the step, because the step runs after this parser and
                // its local `n` are gone.
                options.startSteps.push_back(
                    [n = *n](engine::Services&, std::string& first) -> engine::Result<void> {
                        // Replaces the scene name the caller passed in: with 3, "Menu" becomes
                        // "Chapter3".
                        first = "Chapter" + std::to_string(n);
                        return {};
                    });
                return {};
            }};
}

} // namespace

TEST(CommandLine, ParsesTheFlags) {
    // The first word is the program's name and sets no option. "--prefs set" takes the three words
    // after it, so "k", "int" and "3" belong to the command and are not read as options.
    auto options =
        parseCommandLine({"game", "--headless", "--frames", "10", "--assets", "/a", "--data-dir", "/d",
                          "--size", "1280x720", "--scene", "Stretch", "--prefs", "set", "k", "int", "3"},
                         kEngineOnly);
    ASSERT_TRUE(options) << options.error();
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 10);
    EXPECT_EQ(options->assetsDir, "/a");
    EXPECT_EQ(options->dataDir, "/d");
    EXPECT_EQ(options->width, 1280);
    EXPECT_EQ(options->height, 720);
    EXPECT_EQ(options->scene, "Stretch");
    EXPECT_EQ(options->prefsCommand, (std::vector<std::string>{"set", "k", "int", "3"}));
    EXPECT_FALSE(options->help);

    auto help = parseCommandLine({"game", "-h"}, kEngineOnly);
    ASSERT_TRUE(help) << help.error();
    EXPECT_TRUE(help->help);
}

TEST(CommandLine, AScreenshotOrAScriptMeansHeadless) {
    for (const char* flag : {"--screenshot", "--script"}) {
        auto options = parseCommandLine({"game", flag, "file"}, kEngineOnly);
        ASSERT_TRUE(options) << options.error();
        EXPECT_TRUE(options->headless) << flag;
    }
    // Writing the sound to a file does not by itself turn off the window, unlike the two flags
    // above.
    auto windowed = parseCommandLine({"game", "--audio-out", "a.wav"}, kEngineOnly);
    ASSERT_TRUE(windowed) << windowed.error();
    EXPECT_FALSE(windowed->headless);
    EXPECT_EQ(windowed->audioOut, "a.wav");
}

TEST(CommandLine, AFlagTakesExactlyTheWordsItsHelpNames) {
    // "--prefs delete KEY" takes one word; what follows is a flag again.
    auto options = parseCommandLine({"game", "--prefs", "delete", "k", "--headless"}, kEngineOnly);
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->prefsCommand, (std::vector<std::string>{"delete", "k"}));
    EXPECT_TRUE(options->headless);
}

TEST(CommandLine, MalformedLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Messages are compared whole, so a change in wording fails here. "20x5" has the right shape
    // and is still refused, while "set" with two words reports the full 3 it needs and not the one
    // that is absent.
    const Case cases[] = {
        {{"game", "--frames"}, "--frames needs a value"},
        {{"game", "--frames", "0"}, "--frames needs a positive whole number, not \"0\""},
        {{"game", "--frames", "ten"}, "--frames needs a positive whole number, not \"ten\""},
        {{"game", "--size", "20x5"}, "--size needs WIDTHxHEIGHT in pixels, not \"20x5\""},
        {{"game", "--size", "1920"}, "--size needs WIDTHxHEIGHT in pixels, not \"1920\""},
        {{"game", "--prefs"}, "--prefs needs a value"},
        {{"game", "--prefs", "set", "k", "int"}, "--prefs set needs 3 more argument(s)"},
        {{"game", "--prefs", "wipe"}, "--prefs takes dump, set or delete, not \"wipe\""},
        {{"game", "--fullscreen"}, "unknown option \"--fullscreen\" (see --help)"},
        {{"game", "--chapter", "10"}, "--chapter needs a positive whole number, not \"10\""},
    };
    // The sample flag is added for the last row; without it "--chapter" would be reported as an
    // unknown option.
    const auto flags = engine::flagTable({chapterFlag()});
    for (const auto& c : cases) {
        auto options = parseCommandLine(c.args, flags);
        ASSERT_FALSE(options) << c.error;
        EXPECT_EQ(options.error(), c.error);
    }
}

TEST(CommandLine, AGameFlagRunsItsStepOnceTheWorldIsThere) {
    const auto flags = engine::flagTable({chapterFlag()});
    auto options = parseCommandLine({"game", "--chapter", "3", "--headless"}, flags);
    ASSERT_TRUE(options) << options.error();
    // Parsing has only stored the step. The test then plays the caller's part and runs it with
    // real services and a starting scene name.
    ASSERT_EQ(options->startSteps.size(), 1u);
    std::string first = "Menu";
    engine::Services services;
    EXPECT_TRUE(options->startSteps[0](services, first));
    EXPECT_EQ(first, "Chapter3");
    // Without the game's row the flag is unknown.
    EXPECT_FALSE(parseCommandLine({"game", "--chapter", "3"}, kEngineOnly));
}

TEST(CommandLine, HelpIsWrittenFromTheTable) {
    const std::string help = engine::usageText("demo", engine::flagTable({chapterFlag()}));
    EXPECT_EQ(help.substr(0, help.find('\n')), "usage: demo [options]");
    // Rows keep one column; a flag too long for it has its help below.
    EXPECT_NE(help.find("\n  --frames N             quit after N frames\n"), std::string::npos);
    // Help starts at column 25 counted from zero: this row fills 23 characters and adds two
    // spaces, while "--frames N" is padded further. The "--prefs set" row is 40 characters long,
    // so its help moves to the next line, indented by 25.
    EXPECT_NE(help.find("\n  --screenshot FILE.png  save the last frame of a headless run\n"),
              std::string::npos);
    EXPECT_NE(
        help.find(
            "\n  --prefs set KEY int|float|string VALUE\n                         store one preference\n"),
        std::string::npos);
    EXPECT_NE(help.find("(default 2340x1080)"), std::string::npos);
    // The game's flags follow --scene.
    EXPECT_LT(help.find("--scene NAME"), help.find("--chapter N"));
    EXPECT_LT(help.find("--chapter N"), help.find("--size WxH"));
    // One row a flag, the second spelling of --help unlisted.
    std::size_t rows = 0;
    // A row starts with exactly two spaces and a dash. Help that moved to a line of its own is
    // indented further, so it is not counted; starting again at `at + 1` steps past the match just
    // found.
    for (std::size_t at = help.find("\n  -"); at != std::string::npos; at = help.find("\n  -", at + 1)) {
        ++rows;
    }
    EXPECT_EQ(rows, engine::flagTable({chapterFlag()}).size());
    // The trailing space matters: "--headless" and "--help" also contain "-h", but with a letter
    // after it.
    EXPECT_EQ(help.find("-h "), std::string::npos);
}
