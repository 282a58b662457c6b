/*
 * Gives store tests a log and the path of a database that does not exist yet.
 */
#pragma once

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

// A fresh folder per test, removed afterwards, with the store file's place
// in it.
class PrefsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            // Parameterised tests have slashes in their names, which would make nested folders.
            c = c == '/' ? '-' : c;
        }
        folder = std::filesystem::temp_directory_path() /
                 ("gemsort-prefs-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / "prefs.sqlite";
    }
    void TearDown() override {
        std::error_code ec;
        // Gives back rights that a test may have taken away and removal needs; the error code
        // keeps a failure here from throwing.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(folder, ec);
    }

    engine::Log log;
    std::filesystem::path folder;
    std::filesystem::path file;
};
