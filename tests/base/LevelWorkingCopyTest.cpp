#include "base/LevelDatabase.h"
#include "puzzle/LevelDatabaseFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace gemsort {
namespace {

using testing_support::readText;
using testing_support::TempFolder;
using testing_support::writeDatabase;

// Three sound level rows under a content version.
std::string levelsSql(int version) {
    return "CREATE TABLE GameSubLevel (gameSubLevelId INTEGER PRIMARY KEY, pattern TEXT, startState TEXT);"
           "INSERT INTO GameSubLevel VALUES (1, '3x1_1', '2,0,1'), (2, '3x1_2', '1,1,1'), (3, '4x1_3', "
           "'1,0,0,2');"
           "PRAGMA user_version = " +
           std::to_string(version) + ";";
}

ino_t inodeOf(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

struct SpoiltCase {
    const char* name;
    // Run on a copy of the packaged database: a working copy SQLite finds
    // sound but that is not the packaged one.
    std::string spoil;
};

void PrintTo(const SpoiltCase& c, std::ostream* out) {
    *out << c.name;
}

class SpoiltWorkingCopy : public testing::TestWithParam<SpoiltCase> {
protected:
    TempFolder folder_;
    std::filesystem::path packaged_ = folder_.path() / "assets.sdb";
    std::filesystem::path working_ = folder_.path() / "sort.sdb";
};

// The game never writes its working copy, so any difference from the
// packaged copy is damage or a stale file: whatever its version says, it is
// replaced, and every level reads again without anyone deleting a file.
TEST_P(SpoiltWorkingCopy, IsReplacedByThePackagedCopy) {
    writeDatabase(packaged_, levelsSql(4));
    writeDatabase(working_, levelsSql(4));
    writeDatabase(working_, GetParam().spoil);
    ASSERT_NE(readText(working_), readText(packaged_));

    const auto outcome = LevelDatabase::refreshWorkingCopy(packaged_, working_);

    ASSERT_TRUE(outcome) << outcome.error();
    EXPECT_EQ(*outcome, LevelDatabase::CopyOutcome::Copied);
    EXPECT_EQ(readText(working_), readText(packaged_));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpoiltWorkingCopy,
    testing::Values(SpoiltCase{"BadRowsSameVersion", "UPDATE GameSubLevel SET startState = '1,,2' WHERE "
                                                     "gameSubLevelId = 2"},
                    SpoiltCase{"HigherVersionRowsDeleted",
                               "DELETE FROM GameSubLevel WHERE gameSubLevelId > 1; PRAGMA user_version = 9"},
                    SpoiltCase{"TableDroppedSameVersion", "DROP TABLE GameSubLevel"},
                    SpoiltCase{"OneByteLongerText", "UPDATE GameSubLevel SET pattern = '3x1_10' WHERE "
                                                    "gameSubLevelId = 1"}),
    [](const testing::TestParamInfo<SpoiltCase>& info) { return info.param.name; });

TEST(LevelWorkingCopy, AnIdenticalCopyIsKeptUntouched) {
    TempFolder folder;
    const auto packaged = folder.path() / "assets.sdb";
    const auto working = folder.path() / "sort.sdb";
    writeDatabase(packaged, levelsSql(4));
    ASSERT_TRUE(LevelDatabase::refreshWorkingCopy(packaged, working));
    const ino_t copied = inodeOf(working);

    const auto outcome = LevelDatabase::refreshWorkingCopy(packaged, working);

    ASSERT_TRUE(outcome) << outcome.error();
    EXPECT_EQ(*outcome, LevelDatabase::CopyOutcome::Kept);
    EXPECT_EQ(inodeOf(working), copied);
    EXPECT_EQ(readText(working), readText(packaged));
}

} // namespace
} // namespace gemsort
