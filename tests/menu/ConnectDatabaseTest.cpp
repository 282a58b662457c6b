/*
 * Tests how the menu puts the packaged level database in the save folder and connects to it. Each
 * test lays out files in a temporary folder, calls ConnectDatabase, and judges the result by the
 * marker text in the one level row, the captured log lines and the files left behind. The
 * connection is a static member of MainMenuManager and so outlives a test, which is why the
 * fixture closes it in TearDown. A parameterised test runs through the states the save folder can
 * be in; the others cover repeated calls, closing and absent files.
 */
#include "menu/MainMenuManager.h"
#include "platform/services/Services.h"
#include "puzzle/LevelDatabaseFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gemsort {
namespace {

using testing_support::readText;
using testing_support::TempFolder;
using testing_support::writeDatabase;

// A level database whose one row names where it came from; the filler table
// spreads it over several pages, so that a cut-off copy loses real content.
void writeLevels(const std::filesystem::path& file, int version, std::string_view marker) {
    // The page size must be set before the first table is created to take effect. The 200 filler
    // rows of 100 digits make 20,000 bytes, at least five pages of 4096. The marker goes into the
    // SQL between single quotes, so it must not contain one.
    writeDatabase(file, "PRAGMA page_size = 4096;"
                        "CREATE TABLE GameSubLevel (gameSubLevelId INTEGER PRIMARY KEY, pattern TEXT);"
                        "INSERT INTO GameSubLevel VALUES (1, '" +
                            std::string(marker) +
                            "');"
                            "CREATE TABLE Filler (x TEXT);"
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                            " INSERT INTO Filler SELECT printf('%0100d', i) FROM n;"
                            "PRAGMA user_version = " +
                            std::to_string(version) + ";");
}

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    // Binary mode keeps the bytes unchanged on every platform. The stream replaces an existing
    // file and closes at the end of the statement, so the data is in place when the function
    // returns.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ConnectDatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(assets_);
        std::filesystem::create_directories(saves_);
        services.log.setQuiet(true);
        // Capture starts before any call under test, so the captured lines can be compared as a
        // whole.
        services.log.startCapture();
    }
    // Runs before the members are destroyed, so the connection is closed while the folder and
    // services still exist.
    void TearDown() override { MainMenuManager::CloseDatabase(); }

    // The marker of the level row the open connection reads.
    std::string connectedMarker() {
        // Failures come back as text, so a comparison with a marker fails with the cause in its
        // message instead of dereferencing a null connection.
        if (!MainMenuManager::dbconn) {
            return "no connection";
        }
        auto row = MainMenuManager::dbconn->prepare("SELECT pattern FROM GameSubLevel");
        return row.step() ? row.text(0) : row.error();
    }

    long linesOf(std::string_view prefix) {
        const auto& lines = services.log.captured();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.starts_with(prefix); });
    }

    // ConnectDatabase logs this line even when no connection could be opened, so its presence
    // alone does not prove success.
    std::string connectedLine() const { return "Finished writing files at: URI=file:" + working_.string(); }

    // The order of these members matters: the paths are built from folder_, and services from the
    // paths.
    TempFolder folder_;
    std::filesystem::path assets_ = folder_.path() / "assets";
    std::filesystem::path saves_ = folder_.path() / "saves";
    std::filesystem::path packaged_ = assets_ / "sort.sdb";
    std::filesystem::path working_ = saves_ / "sort.sdb";
    std::filesystem::path partial_ = saves_ / "sort.sdb.tmp";
    engine::Services services{{.dataPath = assets_, .persistentPath = saves_}};
};

// What is on the device before the menu starts.
enum class Before {
    Nothing,
    SameVersion,
    Older,
    Newer,
    CutOff,
    DamagedPage,
    Garbage,
    EmptyFile,
    PartialCopyOnly
};

struct CopyCase {
    // Used as the test name, so it must be unique and hold only letters, digits or underscores.
    std::string name;
    Before before;
    std::string expectedMarker;
};

class WorkingCopy : public ConnectDatabaseTest, public testing::WithParamInterface<CopyCase> {};

// Prepares the save folder for the case, connects once, then checks the content, the log and the
// leftovers. The different markers show which file the connection reads, even where both have
// version 2.
TEST_P(WorkingCopy, IsMadeOnlyWhenNeeded) {
    writeLevels(packaged_, 2, "packaged");
    switch (GetParam().before) {
    case Before::Nothing:
        break;
    case Before::SameVersion:
        writeLevels(working_, 2, "working");
        break;
    case Before::Older:
        writeLevels(working_, 1, "working");
        break;
    case Before::Newer:
        writeLevels(working_, 3, "working");
        break;
    case Before::CutOff: {
        // What a copy interrupted halfway through writing the file leaves:
        // whole pages, the header with its version among them.
        writeLevels(working_, 2, "working");
        const std::string whole = readText(working_);
        // Dividing and multiplying by 4096 rounds half the size down to whole pages: a file of 9
        // pages, 36,864 bytes, is cut to 16,384, or 4 pages.
        writeBytes(working_, std::string_view(whole).substr(0, whole.size() / 2 / 4096 * 4096));
        break;
    }
    case Before::DamagedPage: {
        // A sound header and version over a page the disk has spoilt.
        writeLevels(working_, 2, "working");
        std::string whole = readText(working_);
        // Only the last page is overwritten, and the file keeps its length, so neither the header
        // nor the size gives the damage away.
        whole.replace(whole.size() - 4096, 4096, std::string(4096, '\xff'));
        writeBytes(working_, whole);
        break;
    }
    case Before::Garbage:
        writeBytes(working_, std::string(5000, 'x'));
        break;
    case Before::EmptyFile:
        writeBytes(working_, "");
        break;
    case Before::PartialCopyOnly: {
        // The partial file holds a third of the packaged one and there is no working file, so the
        // leftover must not be mistaken for a finished copy.
        const std::string whole = readText(packaged_);
        writeBytes(partial_, std::string_view(whole).substr(0, whole.size() / 3));
        break;
    }
    }

    MainMenuManager::ConnectDatabase(services);

    EXPECT_EQ(connectedMarker(), GetParam().expectedMarker);
    // Comparing the whole list also proves that no error line was logged on the way.
    EXPECT_EQ(services.log.captured(), std::vector<std::string>{connectedLine()});
    EXPECT_FALSE(std::filesystem::exists(partial_));
    if (GetParam().expectedMarker == "packaged") {
        // The marker covers one row only; comparing all bytes also catches a copy that lost pages
        // of the filler table.
        EXPECT_EQ(readText(working_), readText(packaged_));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkingCopy,
                         testing::Values(CopyCase{"Missing", Before::Nothing, "packaged"},
                                         CopyCase{"Present", Before::SameVersion, "packaged"},
                                         CopyCase{"OlderVersion", Before::Older, "packaged"},
                                         CopyCase{"NewerVersion", Before::Newer, "packaged"},
                                         CopyCase{"CutOffCopy", Before::CutOff, "packaged"},
                                         CopyCase{"DamagedPage", Before::DamagedPage, "packaged"},
                                         CopyCase{"NotADatabase", Before::Garbage, "packaged"},
                                         CopyCase{"EmptyFile", Before::EmptyFile, "packaged"},
                                         CopyCase{"InterruptedCopy", Before::PartialCopyOnly, "packaged"}),
                         [](const testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

TEST_F(ConnectDatabaseTest, EveryCallLogsAndOpensANewConnection) {
    writeLevels(packaged_, 1, "packaged");
    MainMenuManager::ConnectDatabase(services);
    const LevelDatabase* first = MainMenuManager::dbconn.get();
    MainMenuManager::ConnectDatabase(services);
    EXPECT_NE(MainMenuManager::dbconn.get(), first);
    EXPECT_EQ(connectedMarker(), "packaged");
    // Each call adds its own line, so two calls leave two equal ones.
    EXPECT_EQ(services.log.captured(), (std::vector<std::string>{connectedLine(), connectedLine()}));
}

TEST_F(ConnectDatabaseTest, DeletedWorkingCopyIsCopiedAgain) {
    writeLevels(packaged_, 1, "first");
    MainMenuManager::ConnectDatabase(services);
    // Closed before the file is removed, since some platforms refuse to delete a file that is
    // open.
    MainMenuManager::CloseDatabase();
    std::filesystem::remove(working_);
    std::filesystem::remove(packaged_);
    // The version stays 1 and only the marker changes, so "second" can come only from a fresh
    // copy.
    writeLevels(packaged_, 1, "second");
    MainMenuManager::ConnectDatabase(services);
    EXPECT_EQ(connectedMarker(), "second");
}

TEST_F(ConnectDatabaseTest, CloseLeavesNoConnection) {
    writeLevels(packaged_, 1, "packaged");
    MainMenuManager::ConnectDatabase(services);
    // Makes sure there was a connection to close; otherwise the check below would pass without
    // testing anything.
    ASSERT_TRUE(MainMenuManager::dbconn);
    MainMenuManager::CloseDatabase();
    EXPECT_FALSE(MainMenuManager::dbconn);
}

// A failed copy is logged but does not stop the connection: the working file already there is
// opened and keeps its content.
TEST_F(ConnectDatabaseTest, MissingPackagedCopyKeepsAWorkingCopy) {
    writeLevels(working_, 1, "working");
    MainMenuManager::ConnectDatabase(services);
    EXPECT_EQ(connectedMarker(), "working");
    EXPECT_EQ(linesOf("Cannot make the working copy"), 1);
    EXPECT_EQ(linesOf(connectedLine()), 1);
}

TEST_F(ConnectDatabaseTest, NoDatabaseAtAllLeavesNoConnection) {
    MainMenuManager::ConnectDatabase(services);
    EXPECT_FALSE(MainMenuManager::dbconn);
    // SQLite can create a missing file when opening it, so this checks that the failed attempt
    // leaves no empty database behind.
    EXPECT_FALSE(std::filesystem::exists(working_));
    EXPECT_EQ(linesOf("Cannot make the working copy"), 1);
    EXPECT_EQ(linesOf(connectedLine()), 1);
    EXPECT_EQ(linesOf("Cannot open the level database"), 1);
}

} // namespace
} // namespace gemsort
