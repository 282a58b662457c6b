/*
 * Checks a text log of frame times: a heading line, then two times for each frame. Two tests drive
 * the log directly through note() and write(), and the last runs a window for four frames and
 * reads back the file it leaves.
 */
#include "platform/sdl/FrameTimeLog.h"
#include "platform/sdl/WindowLoop.h"

#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/services/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty list, so a missing log fails the callers'
// comparisons.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(FrameTimeLog, WritesWhatDrewThenOneFrameALineInMilliseconds) {
    servicestest::TempFolder folder;
    engine::FrameTimeLog log(folder.path() / "times.txt");
    // Times go in as seconds and come out with four decimals, 0.0054 becoming 5.4000, in the order
    // given.
    log.note(0.0054, 0.012);
    log.note(0.01432, 0.0301);
    ASSERT_TRUE(log.write("renderer test"));
    EXPECT_EQ(linesOf(folder.path() / "times.txt"),
              (std::vector<std::string>{"# renderer test", "5.4000 12.0000", "14.3200 30.1000"}));
}

TEST(FrameTimeLog, AFolderInTheWayIsAFailure) {
    servicestest::TempFolder folder;
    // The path is the existing folder itself, which cannot be opened as a file for writing.
    EXPECT_FALSE(engine::FrameTimeLog(folder.path()).write("renderer test"));
}

// A real window on SDL's display-less driver (the tests run with
// SDL_VIDEODRIVER=dummy): every frame is timed, and its presents do not wait
// for the display.
TEST(WindowedFrameTimes, EveryFrameIsWrittenWithVsyncOff) {
    servicestest::TempFolder folder;
    const auto file = folder.path() / "times.txt";
    {
        // The inner block ends the world and its services before the file is read.
        engine::Services services{{.persistentPath = folder.path()}};
        engine::World world(services);
        ASSERT_EQ(engine::runWindowed(world, "window test", 4, engine::Vec2{320, 180}, file), 0);
        world.quit();
    }
    const auto lines = linesOf(file);
    // One heading and four frames; asserting the count also guards the indexing below.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].rfind("# renderer ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("vsync off"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("output 320x180"), std::string::npos) << lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        double ms = -1;
        double processorMs = -1;
        std::string rest;
        EXPECT_TRUE(words >> ms >> processorMs) << lines[i];
        // A third word must not be there: each frame has exactly two numbers.
        EXPECT_FALSE(words >> rest) << lines[i];
        EXPECT_GE(ms, 0.0);
        EXPECT_GE(processorMs, 0.0);
        // A frame at the target rate takes less than a second even here.
        EXPECT_LT(ms, 1000.0);
    }
}

} // namespace
