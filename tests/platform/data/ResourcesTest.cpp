/*
 * Checks that Resources reads text files by a relative path without an extension and stays inside
 * its folder: first the path rule by itself, then loading from a throwaway data folder, where a
 * refused path must leave a log line.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/services/Application.h"

#include <fstream>
#include <unistd.h>

using engine::Resources;

TEST(ResourcePaths, UnsafePathsAreRefused) {
    struct Case {
        std::string path;
        bool safe;
    };
    // The explicit length of 17 keeps the zero byte inside the string; built from the literal
    // alone it would end at "Language/Eng", an ordinary path.
    const Case cases[] = {
        {"Language/English", true},
        {"Language/Chinese (Simplified)", true},
        {"CutSceneHolder/Intro", true},
        {"", false},
        {"/etc/passwd", false},
        {"../prefs", false},
        {"Language/../../secret", false},
        {"Language\\English", false},
        {std::string("Language/Eng\0lish", 17), false},
        {"Language/..", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Resources::isSafePath(c.path), c.safe) << c.path;
    }
}

TEST(ResourcePaths, LoadsTextAndRefusesEscapesWithALogLine) {
    const auto root = std::filesystem::temp_directory_path() / ("gemsort-res-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Resources/Language");
    std::ofstream(root / "Resources/Language/English.txt") << "1;Hello\n";
    // This file really exists where ../outside points, so the refusal below cannot be mistaken for
    // a missing file.
    std::ofstream(root / "outside.txt") << "private";
    const engine::Application app(root);
    engine::Log log;
    const Resources resources(app, log);

    EXPECT_EQ(resources.loadText("Language/English"), std::optional<std::string>("1;Hello\n"));
    EXPECT_FALSE(resources.loadText("Language/French"));

    log.startCapture();
    log.setQuiet(true);
    EXPECT_FALSE(resources.loadText("../outside"));
    log.setQuiet(false);
    const auto lines = log.stopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("../outside"), std::string::npos);
    std::filesystem::remove_all(root);
}
