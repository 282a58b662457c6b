#include <gtest/gtest.h>

#include "platform/services/CommandLine.h"

using engine::parseCommandLine;

TEST(CommandLine, ParsesTheFlags) {
    std::string error;
    auto options = parseCommandLine({"gemsort", "--headless", "--frames", "10", "--assets", "/a", "--data-dir",
                                     "/d", "--prefs", "set", "k", "int", "3"},
                                    error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 10);
    EXPECT_EQ(options->assetsDir, "/a");
    EXPECT_EQ(options->dataDir, "/d");
    EXPECT_EQ(options->prefsCommand, (std::vector<std::string>{"set", "k", "int", "3"}));

    auto level = parseCommandLine({"gemsort", "--level", "37"}, error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->level, 37);
    EXPECT_EQ(level->frames, 0);
}

TEST(CommandLine, MalformedLinesSayWhatIsWrong) {
    const std::vector<std::vector<std::string>> cases = {
        {"gemsort", "--frames"},
        {"gemsort", "--frames", "0"},
        {"gemsort", "--frames", "ten"},
        {"gemsort", "--level", "0"},
        {"gemsort", "--prefs", "set", "k", "int"},
        {"gemsort", "--prefs", "wipe"},
        {"gemsort", "--fullscreen"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(parseCommandLine(args, error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
}
