#include "platform/sdl/text/FontTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::FontTable;

// An assets folder of its own with a font in its Fonts folder, a file
// beside that folder and a link from the Fonts folder to a file outside.
class FontFolders : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "gemsort-fonts-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        assets = pattern;
        std::filesystem::create_directories(assets / "Fonts");
        std::ofstream(assets / "Fonts" / "Own.ttf") << "a font";
        std::ofstream(assets / "secret.txt") << "not a font";
        std::filesystem::create_symlink("/etc/passwd", assets / "Fonts" / "Linked.ttf");
    }
    void TearDown() override { std::filesystem::remove_all(assets); }

    // The problems of a table whose one font "A" has `file` as its regular face.
    std::vector<std::string> read(const std::string& file) {
        std::vector<std::string> problems;
        table = FontTable::fromJson(nlohmann::json{{"fonts", {{"A", {{"regular", {{"file", file}}}}}}}},
                                    assets, problems);
        return problems;
    }

    std::filesystem::path assets;
    FontTable table;
};

// Font names come from a data file: one that names a path outside the
// game's own and the system's font folders is refused, and the file is
// never taken.
TEST_F(FontFolders, FilesOutsideTheFontFoldersAreRefused) {
    for (const std::string file :
         {"../../../../etc/passwd", "/etc/passwd", "/usr/share/fonts/../../../etc/passwd", "secret.txt",
          "Fonts/../secret.txt", "Fonts/Linked.ttf"}) {
        const auto problems = read(file);
        ASSERT_FALSE(problems.empty()) << file;
        EXPECT_TRUE(problems[0].starts_with("fonts.A.regular: ")) << problems[0];
        EXPECT_NE(problems[0].find("is not in a font folder"), std::string::npos) << problems[0];
        EXPECT_FALSE(table.find("A")) << file;
    }
}

TEST_F(FontFolders, FilesInTheGamesOwnAndTheSystemsFontFoldersAreTaken) {
    for (const std::string& file :
         std::vector<std::string>{"Fonts/Own.ttf", (assets / "Fonts" / "Own.ttf").string(),
                                  "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                                  "/usr/share/fonts/truetype/../truetype/noto/NotoSans-Regular.ttf"}) {
        EXPECT_EQ(read(file), std::vector<std::string>{}) << file;
        EXPECT_TRUE(table.find("A")) << file;
    }
}

TEST_F(FontFolders, TheGamesOwnFolderComesFirst) {
    const auto folders = FontTable::fontFolders(assets);
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), std::filesystem::canonical(assets / "Fonts"));
    EXPECT_NE(std::find(folders.begin(), folders.end(), "/usr/share/fonts"), folders.end());
}

} // namespace
