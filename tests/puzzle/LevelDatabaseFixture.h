#pragma once

#include "base/LevelDatabase.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace gemsort::testing_support {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gemsort-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary folder";
        }
        path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes a database file from SQL text; a failure fails the calling test.
inline void writeDatabase(const std::filesystem::path& file, std::string_view sql) {
    auto database = LevelDatabase::open(file, LevelDatabase::Mode::Create);
    ASSERT_TRUE(database) << database.error();
    const auto written = (*database)->exec(sql);
    ASSERT_TRUE(written) << written.error();
}

// Opens a database file read-only into `into`; a failure fails the calling test.
inline void openDatabase(const std::filesystem::path& file, std::unique_ptr<LevelDatabase>& into) {
    auto opened = LevelDatabase::open(file, LevelDatabase::Mode::ReadOnly);
    ASSERT_TRUE(opened) << opened.error();
    into = std::move(opened).value();
}

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace gemsort::testing_support
