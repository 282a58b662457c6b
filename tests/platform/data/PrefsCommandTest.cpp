/*
 * Drives runPrefsCommand the way a command line would, through a helper that gathers the exit code
 * and both output streams, and checks the store behind it as well. No test here has a usable file:
 * two stores live in memory and the third is given a path that cannot be created.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/PrefsCommand.h"

#include <sstream>

using engine::PreferenceStore;

namespace {

// Runs one command and returns its exit code, output and errors.
struct Result {
    int code;
    std::string out;
    std::string err;
};

Result run(PreferenceStore& store, std::vector<std::string> command) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = engine::runPrefsCommand(store, command, out, err);
    return {code, out.str(), err.str()};
}

} // namespace

TEST(PrefsCommand, SetDumpDeleteRoundTrip) {
    engine::Log log;
    PreferenceStore store(log);
    EXPECT_EQ(run(store, {"set", "isFirstTime", "int", "1"}).code, 0);
    EXPECT_EQ(run(store, {"set", "FogOfWarWidth", "float", "597.82"}).code, 0);
    EXPECT_EQ(run(store, {"set", "Language", "string", "Chinese (Simplified)"}).code, 0);
    // Lines are ordered by byte value, so capitals come before isFirstTime, although that was set
    // first. Floats print with six decimals, and the float nearest to 597.82 prints as 597.820007.
    EXPECT_EQ(
        run(store, {"dump"}).out,
        "FogOfWarWidth\tfloat\t597.820007\nLanguage\tstring\tChinese (Simplified)\nisFirstTime\tint\t1\n");
    EXPECT_EQ(store.getFloat("FogOfWarWidth"), 597.82f);
    EXPECT_EQ(run(store, {"delete", "Language"}).code, 0);
    EXPECT_FALSE(store.hasKey("Language"));
    EXPECT_EQ(run(store, {"dump"}).out, "FogOfWarWidth\tfloat\t597.820007\nisFirstTime\tint\t1\n");
}

TEST(PrefsCommand, BadValuesAreRefusedAndChangeNothing) {
    engine::Log log;
    PreferenceStore store(log);
    struct Case {
        std::vector<std::string> command;
        int code;
    };
    // 2 marks a command that cannot be understood, 1 a well-formed command that could not be done,
    // such as deleting a key that is not there. 99999999999 is past the int limit of 2147483647.
    const Case cases[] = {
        {{"set", "a", "int", "1.5"}, 2},
        {{"set", "a", "int", "99999999999"}, 2},
        {{"set", "a", "float", "nan"}, 2},
        {{"set", "a", "float", "abc"}, 2},
        {{"set", "a", "double", "1"}, 2},
        {{"delete", "a"}, 1},
        {{"frobnicate"}, 2},
    };
    for (const auto& c : cases) {
        const auto result = run(store, c.command);
        EXPECT_EQ(result.code, c.code) << c.command[0];
        EXPECT_FALSE(result.err.empty());
    }
    EXPECT_TRUE(store.entries().empty());
}

// A store that cannot reach its file keeps writes in memory only, so the
// command says nothing was saved instead of reporting success.
TEST(PrefsCommand, WritesToAStoreThatCannotBeSavedFail) {
    engine::Log log;
    log.setQuiet(true);
    // /dev/null is a device and not a folder, so nothing can be made below it, even by root.
    PreferenceStore store(log, "/dev/null/prefs.sqlite");
    ASSERT_FALSE(store.savingAvailable());
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"set", "isFirstTime", "int", "1"},
          std::vector<std::string>{"delete", "isFirstTime"}}) {
        const auto result = run(store, command);
        EXPECT_EQ(result.code, 1) << command[0];
        EXPECT_NE(result.err.find("cannot be saved now"), std::string::npos) << result.err;
    }
    EXPECT_EQ(run(store, {"dump"}).code, 0);
}
