/*
 * Checks how a row of the level database becomes the fields of a SortingGame, and which error text
 * a bad row gives. The fixture writes a database from SQL text, opens it read-only as the
 * connection shared through LevelSelection, and picks the row with the shared puzzle number before
 * each read. The last two tests build small databases of their own and call readLevelRecord
 * directly, without that shared state.
 */
#include "LevelDatabaseFixture.h"
#include "base/LevelSelection.h"
#include "puzzle/SortingGame.h"

#include <gtest/gtest.h>

namespace gemsort {
namespace {

using testing_support::readText;
using testing_support::TempFolder;
using testing_support::writeDatabase;

class LevelRecordTest : public testing::Test {
protected:
    void SetUp() override {
        writeDatabase(file_, readText(std::filesystem::path(GEMSORT_TEST_FIXTURES) / "levels.sql"));
        testing_support::openDatabase(file_, LevelSelection::dbconn);
    }
    // The connection and the puzzle number are static and would outlast the test. Resetting the
    // connection here also lets go of the file before folder_ is destroyed and deletes it.
    void TearDown() override {
        LevelSelection::dbconn.reset();
        LevelSelection::puzzleNum = 0;
    }

    // Puzzle numbers start at 0 and row ids at 1, so readLevel(36) reads the row with id 37.
    engine::Result<void> readLevel(int32_t puzzleNum) {
        LevelSelection::puzzleNum = puzzleNum;
        return game_.ReadLevelDetails();
    }

    // Must stay above file_, whose initialiser uses its path: members are initialised in the order
    // they are declared.
    TempFolder folder_;
    std::filesystem::path file_ = folder_.path() / "levels.sdb";
    SortingGame game_;
};

TEST_F(LevelRecordTest, ReadsEveryFieldOfTheFirstPuzzle) {
    ASSERT_TRUE(readLevel(0).ok());
    EXPECT_EQ(game_.pattern(), "3x1_001");
    EXPECT_EQ(game_.slots(), 3);
    EXPECT_EQ(game_.startState(), (IntList{3, 0, 0}));
    EXPECT_EQ(game_.endState(), (IntList{1, 0, 2}));
    EXPECT_EQ(game_.maxMoves(), 5);
    // No move has been made since the read, so this equals the limit.
    EXPECT_EQ(game_.numMoves(), 5);
    EXPECT_EQ(game_.pathMatrix(), (IntMatrix{{0, 1, 2}, {1, 0, 0}, {2, 0, 0}}));
}

TEST_F(LevelRecordTest, PuzzleNumberSelectsTheNextId) {
    ASSERT_TRUE(readLevel(36).ok());
    EXPECT_EQ(game_.pattern(), "Board37");
    // The board takes the first `slots` counts of a longer list; the larger
    // matrix is kept as read.
    EXPECT_EQ(game_.slots(), 2);
    EXPECT_EQ(game_.startState(), (IntList{2, 0}));
    EXPECT_EQ(game_.pathMatrix().size(), 3U);
}

TEST_F(LevelRecordTest, AFaultLeavesTheFieldsAsTheyWere) {
    ASSERT_TRUE(readLevel(0).ok());
    // This row fails at startState, column 5, after pattern in column 3 could be read. Storing
    // each field as it was read could therefore leave a mix of two levels.
    ASSERT_FALSE(readLevel(1).ok());
    EXPECT_EQ(game_.pattern(), "3x1_001");
    EXPECT_EQ(game_.startState(), (IntList{3, 0, 0}));
}

struct FaultCase {
    int32_t puzzleNum;
    std::string message;
};

// Uses WithParamInterface because LevelRecordTest already derives from testing::Test;
// TestWithParam would add a second Test base.
class LevelFault : public LevelRecordTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(LevelFault, IsReportedWithLevelAndColumn) {
    const auto read = readLevel(GetParam().puzzleNum);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error(), GetParam().message);
}

// The rows cover a missing row, values of the wrong storage type, text that does not parse, and
// values that parse but do not fit the board. 4294967296 is 2 to the power 32, which would turn
// into 0 if it were simply cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Rows, LevelFault,
    testing::Values(FaultCase{49, "level 50: no row has gameSubLevelId 50"},
                    FaultCase{1, "level 2, column 5 (startState): \"1,,2\" is not a list: an empty value"},
                    FaultCase{2, "level 3, column 7 (maxMoves): holds a text, not an integer"},
                    FaultCase{3,
                              "level 4, column 12 (pathMatrix): \"0,2,0|0,0,1\" is not a matrix: row 0 holds "
                              "3 values, more than the 2 columns of the matrix"},
                    FaultCase{4, "level 5, column 11 (slots): holds NULL, not an integer"},
                    FaultCase{5, "level 6, column 6 (endState): \"\" is not a list: the text is empty"},
                    FaultCase{6, "level 7, column 12 (pathMatrix): 2 rows for 3 pillars"},
                    FaultCase{7, "level 8, column 5 (startState): 2 counts for 3 pillars"},
                    FaultCase{8, "level 9, column 5 (startState): pillar 1 holds 17, outside 0 to 16"},
                    FaultCase{9, "level 10, column 7 (maxMoves): holds a real number, not an integer"},
                    FaultCase{10, "level 11, column 7 (maxMoves): 4294967296 does not fit a 32-bit integer"},
                    FaultCase{11, "level 12, column 3 (pattern): holds NULL, not a text"},
                    FaultCase{12, "level 13, column 7 (maxMoves): move limit -1 outside 0 to 999"},
                    FaultCase{13, "level 14, column 11 (slots): 0 pillars"},
                    FaultCase{14, "level 15, column 6 (endState): pillar 1 holds -1, outside 0 to 16"},
                    FaultCase{15, "level 16, column 12 (pathMatrix): holds a blob, not a text"},
                    FaultCase{16, "level 17, column 3 (pattern): the board layout name is empty"}),
    [](const testing::TestParamInfo<FaultCase>& info) {
        // Adds 1 so that the test name shows the same level as the message: puzzle number 49
        // becomes Level50. Test names must be unique, so a puzzle number can appear only once in
        // the table.
        return "Level" + std::to_string(info.param.puzzleNum + 1);
    });

TEST(LevelRecordWithoutDatabase, SaysTheDatabaseIsNotOpen) {
    // Makes the test independent of whatever ran before it. The expected "level 1" also needs the
    // puzzle number to be 0, which the fixture restores after each of its tests.
    LevelSelection::dbconn.reset();
    SortingGame game;
    const auto read = game.ReadLevelDetails();
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error(), "level 1: the level database is not open");
}

TEST(LevelRecordShortRow, NamesTheFirstMissingColumn) {
    TempFolder folder;
    const auto file = folder.path() / "short.sdb";
    // Columns are counted from 0, so these twelve are 0 to 11 and slots is the last. The columns
    // up to there sit where the reader expects them, which leaves column 12, pathMatrix, as the
    // first one missing.
    writeDatabase(file, "CREATE TABLE GameSubLevel (gameSubLevelId INTEGER PRIMARY KEY, a, b, pattern,"
                        " c, startState, endState, maxMoves, d, e, f, slots);"
                        "INSERT INTO GameSubLevel VALUES (1, 0, 0, 'B', '', '1', '0', 3, 0, 0, 0, 1);");
    auto database = LevelDatabase::open(file, LevelDatabase::Mode::ReadOnly);
    ASSERT_TRUE(database) << database.error();
    // Declared after database, so it is destroyed first, while the database is still open.
    auto reader = (*database)->selectLevel(1);
    const auto result = readLevelRecord(reader, 1);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "level 1, column 12 (pathMatrix): the row has only 12 columns");
}

TEST(LevelRecordWithoutTable, ReportsTheQueryFailure) {
    TempFolder folder;
    const auto file = folder.path() / "empty.sdb";
    writeDatabase(file, "CREATE TABLE Other (x);");
    auto database = LevelDatabase::open(file, LevelDatabase::Mode::ReadOnly);
    ASSERT_TRUE(database) << database.error();
    // The missing table does not stop the test here: the failed query is carried in the reader and
    // comes out as the error of readLevelRecord.
    auto reader = (*database)->selectLevel(1);
    const auto result = readLevelRecord(reader, 1);
    ASSERT_FALSE(result.ok());
    // The query is at fault, so no column is named.
    EXPECT_EQ(result.error().rfind("level 1: cannot prepare ", 0), 0U) << result.error();
    // This part is SQLite's own wording, so it is searched for anywhere in the message and not
    // compared as a whole.
    EXPECT_NE(result.error().find("no such table: GameSubLevel"), std::string::npos) << result.error();
}

} // namespace
} // namespace gemsort
