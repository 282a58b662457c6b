#include <gtest/gtest.h>

#include "PrefsFolder.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sqlite3.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::PreferenceStore;

namespace {

// Short enough for a test, long enough to show the store waited.
constexpr std::chrono::milliseconds kShortWait{100};
constexpr int kRows = 300;

std::string rowKey(int i) {
    return "key" + std::to_string(1000 + i);
}

std::string rowValue(int i) {
    return std::string(90, static_cast<char>('a' + i % 26));
}

bool contains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Files beside the store whose names say it was moved aside.
int asideFiles(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += entry.path().filename().string().find(".damaged-") != std::string::npos;
    }
    return count;
}

int openDescriptors() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// Runs SQL on the store file outside the store, as another program would.
void runSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

class StoreFaults : public PrefsFolder {
protected:
    // A sound store with progress in it, closed cleanly.
    void writeProgress(int rows = 0) {
        PreferenceStore store(log, file);
        store.setInt("15_solved", 1);
        store.setString("curMenuScreen", "LevelSelect");
        for (int i = 0; i < rows; ++i) {
            store.setString(rowKey(i), rowValue(i));
        }
        store.save();
    }

    // Overwrites one page of the store file, as a failing disk would.
    void spoilPage(int page) {
        std::string bytes = readBytes(file);
        ASSERT_GT(bytes.size(), static_cast<std::size_t>((page + 1) * 4096));
        bytes.replace(static_cast<std::size_t>(page) * 4096, 4096, std::string(4096, '\x5a'));
        writeBytes(file, bytes);
    }

    // The folder may be read and entered by anyone, written by no one.
    void makeFolderReadOnly() {
        using std::filesystem::perms;
        std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec | perms::group_read |
                                                 perms::group_exec | perms::others_read | perms::others_exec);
    }

    // Opens the store with the log captured and quiet.
    std::vector<std::string> opening(std::optional<PreferenceStore>& store) {
        log.setQuiet(true);
        log.startCapture();
        store.emplace(log, file, kShortWait);
        log.setQuiet(false);
        return log.stopCapture();
    }
};

// What a store opened in a child process saw, for faults that need a
// process of their own: another user, a limit on file sizes.
struct Seen {
    std::string skipped;
    bool saving = true;
    std::string movedAside = "?";
    int solved = -1;
    std::vector<std::string> lines;
};

// Forks; the child runs `setUp` (which says why it cannot, or nothing),
// opens the store, tries one write and reports.
Seen openInChild(const std::filesystem::path& file, const std::function<std::string()>& setUp) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        Seen failed;
        failed.skipped = "no pipe";
        return failed;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        std::FILE* out = ::fdopen(pipeFds[1], "w");
        if (const std::string skip = setUp(); !skip.empty()) {
            std::fprintf(out, "skip %s\n", skip.c_str());
            std::fclose(out);
            ::_exit(0);
        }
        engine::Log log;
        log.setQuiet(true);
        log.startCapture();
        {
            PreferenceStore store(log, file, kShortWait);
            store.setInt("after", 1);
            std::fprintf(out, "saving %d\nsolved %d\nmoved %s\n", store.savingAvailable() ? 1 : 0,
                         store.getInt("15_solved", -1), store.movedAside().c_str());
        }
        for (const auto& line : log.stopCapture()) {
            std::fprintf(out, "log %s\n", line.c_str());
        }
        std::fclose(out);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Seen seen;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto space = line.find(' ');
        const std::string word = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (word == "skip") {
            seen.skipped = rest;
        } else if (word == "saving") {
            seen.saving = rest == "1";
        } else if (word == "solved") {
            seen.solved = std::stoi(rest);
        } else if (word == "moved") {
            seen.movedAside = rest;
        } else if (word == "log") {
            seen.lines.push_back(rest);
        }
    }
    return seen;
}

// Makes the child another user when it runs as root, who may not write in a
// folder that is not theirs; an ordinary user's read-only folder is enough.
std::string dropPrivileges() {
    if (::geteuid() != 0) {
        return {};
    }
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
        return "cannot become another user";
    }
    return {};
}

// No file may grow past 16 KiB, as on a full disk: the write-ahead log's
// shared-memory file (32 KiB) cannot be made.
std::string fillDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 16384;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? std::string() : "cannot limit file sizes";
}

} // namespace

// Busy, full or read-only: none of these is damage. The store is left where
// it is, its progress is read and shown, and the player is told it cannot be
// saved now; once the cause is gone the next run saves again.
TEST_F(StoreFaults, AStoreLockedByAnotherProgramIsReadButNotMovedAside) {
    writeProgress();
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        const int rc = sqlite3_exec(db,
                                    "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                                    "INSERT OR REPLACE INTO prefs VALUES ('other', 0, 1)",
                                    nullptr, nullptr, nullptr);
        const char signal = rc == SQLITE_OK ? 'y' : 'n';
        (void)!::write(ready[1], &signal, 1);
        char done = 0;
        (void)!::read(release[0], &done, 1);
        ::_exit(0);
    }
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ASSERT_EQ(signal, 'y');

    std::optional<PreferenceStore> store;
    const auto lines = opening(store);
    store->setInt("15_unlocked", 1);
    const bool saving = store->savingAvailable();
    store.reset();
    (void)!::write(release[1], "x", 1);
    ::waitpid(holder, nullptr, 0);

    EXPECT_FALSE(saving);
    EXPECT_TRUE(contains(lines, "in use by another program")) << testing::PrintToString(lines);
    EXPECT_TRUE(contains(lines, "progress cannot be saved now")) << testing::PrintToString(lines);
    EXPECT_FALSE(contains(lines, "moved")) << testing::PrintToString(lines);
    EXPECT_EQ(asideFiles(folder), 0);
    PreferenceStore after(log, file);
    EXPECT_TRUE(after.savingAvailable());
    EXPECT_EQ(after.getInt("15_solved"), 1);
    EXPECT_EQ(after.getString("curMenuScreen"), "LevelSelect");
}

struct PassingCase {
    const char* name;
    // Sets the fault up in the child that opens the store.
    std::string (*setUp)();
    bool readOnlyFolder;
};

void PrintTo(const PassingCase& c, std::ostream* out) {
    *out << c.name;
}

class PassingFault : public StoreFaults, public testing::WithParamInterface<PassingCase> {};

TEST_P(PassingFault, LeavesTheStoreInPlaceAndReadable) {
    writeProgress();
    if (GetParam().readOnlyFolder) {
        makeFolderReadOnly();
    }
    const Seen seen = openInChild(file, GetParam().setUp);
    if (!seen.skipped.empty()) {
        GTEST_SKIP() << seen.skipped;
    }
    EXPECT_EQ(seen.movedAside, "");
    EXPECT_EQ(seen.solved, 1);
    EXPECT_FALSE(seen.saving);
    EXPECT_TRUE(contains(seen.lines, "progress cannot be saved now")) << testing::PrintToString(seen.lines);
    EXPECT_FALSE(contains(seen.lines, "moved")) << testing::PrintToString(seen.lines);
    EXPECT_EQ(asideFiles(folder), 0);
    PreferenceStore after(log, file);
    EXPECT_TRUE(after.savingAvailable());
    EXPECT_EQ(after.getInt("15_solved"), 1);
    EXPECT_FALSE(after.hasKey("after"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PassingFault,
                         testing::Values(PassingCase{"FullDisk", fillDisk, false},
                                         PassingCase{"ReadOnlyFolder", dropPrivileges, true}),
                         [](const testing::TestParamInfo<PassingCase>& info) { return info.param.name; });

// A damaged store in a folder where it cannot be moved: the log says what
// really happened, and what could be read is shown. (Left by an older
// program in rollback mode, the store can be checked without the
// write-ahead log's shared memory, which a read-only folder cannot hold.)
TEST_F(StoreFaults, ADamagedStoreInAReadOnlyFolderIsReadWhereItIs) {
    writeProgress(kRows);
    runSql(file, "PRAGMA journal_mode=DELETE");
    spoilPage(5);
    makeFolderReadOnly();
    const Seen seen = openInChild(file, dropPrivileges);
    if (!seen.skipped.empty()) {
        GTEST_SKIP() << seen.skipped;
    }
    EXPECT_EQ(seen.movedAside, "");
    EXPECT_FALSE(seen.saving);
    EXPECT_EQ(seen.solved, 1);
    EXPECT_TRUE(contains(seen.lines, "could not be moved aside")) << testing::PrintToString(seen.lines);
    EXPECT_FALSE(contains(seen.lines, "moved it to")) << testing::PrintToString(seen.lines);
    EXPECT_TRUE(contains(seen.lines, "progress cannot be saved now")) << testing::PrintToString(seen.lines);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(asideFiles(folder), 0);
}

// A really damaged store is moved aside, and every row that can still be
// read goes into the fresh one.
TEST_F(StoreFaults, TheReadableRowsOfADamagedStoreAreCarriedOver) {
    writeProgress(kRows);
    spoilPage(5);
    std::optional<PreferenceStore> store;
    const auto lines = opening(store);

    ASSERT_FALSE(store->movedAside().empty());
    EXPECT_TRUE(store->savingAvailable());
    const auto entries = store->entries();
    EXPECT_GT(entries.size(), kRows / 2u);
    EXPECT_LT(entries.size(), kRows + 2u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("saved " + std::to_string(entries.size()) + " of its entries"), std::string::npos)
        << lines[0];
    EXPECT_EQ(store->getInt("15_solved"), 1);
    for (int i = 0; i < kRows; ++i) {
        if (store->hasKey(rowKey(i))) {
            EXPECT_EQ(store->getString(rowKey(i)), rowValue(i)) << rowKey(i);
        }
    }
    // The rows after the spoilt page were read as well as those before it.
    EXPECT_TRUE(store->hasKey(rowKey(0)));
    EXPECT_TRUE(store->hasKey(rowKey(kRows - 1)));
}

// The quick check's statement is finished before its connection closes, so
// a damaged store leaves no connection (nor its file) open behind it.
TEST_F(StoreFaults, AFailedCheckLeavesNoConnectionOpen) {
    writeProgress(kRows);
    spoilPage(5);
    const int before = openDescriptors();
    const sqlite3_int64 memoryBefore = sqlite3_memory_used();
    {
        std::optional<PreferenceStore> store;
        opening(store);
        EXPECT_FALSE(store->movedAside().empty());
    }
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_LE(sqlite3_memory_used(), memoryBefore + 4096);
}

struct SchemaCase {
    const char* name;
    // SQL run on the store outside it; empty to flip one byte of the
    // column name "value" in the file instead.
    std::string sql;
    // Whether the progress rows still fit the store's columns.
    bool rowsReadable;
};

void PrintTo(const SchemaCase& c, std::ostream* out) {
    *out << c.name;
}

class WrongSchema : public StoreFaults, public testing::WithParamInterface<SchemaCase> {};

// A store whose table has the wrong shape is rebuilt at open, keeping every
// row that can be read, so writes work again for the rest of the run.
TEST_P(WrongSchema, IsRebuiltKeepingTheRowsThatCanBeRead) {
    writeProgress(3);
    if (GetParam().sql.empty()) {
        std::string bytes = readBytes(file);
        const auto at = bytes.find("value NOT NULL");
        ASSERT_NE(at, std::string::npos);
        bytes[at] = 'w';
        writeBytes(file, bytes);
    } else {
        runSql(file, GetParam().sql);
    }
    std::optional<PreferenceStore> store;
    const auto lines = opening(store);
    EXPECT_TRUE(contains(lines, "rebuilt")) << testing::PrintToString(lines);
    if (GetParam().rowsReadable) {
        EXPECT_EQ(store->getInt("15_solved"), 1);
        EXPECT_EQ(store->getString("curMenuScreen"), "LevelSelect");
        EXPECT_EQ(store->getString(rowKey(2)), rowValue(2));
    }
    EXPECT_FALSE(store->hasKey("bad"));
    EXPECT_FALSE(store->hasKey("bad2"));

    log.startCapture();
    store->setInt("15_solved", 2);
    store->setInt("16_unlocked", 1);
    store->deleteKey("curMenuScreen");
    EXPECT_TRUE(log.stopCapture().empty());
    EXPECT_TRUE(store->savingAvailable());
    store.reset();

    PreferenceStore reopened(log, file);
    EXPECT_EQ(reopened.getInt("15_solved"), 2);
    EXPECT_EQ(reopened.getInt("16_unlocked"), 1);
    EXPECT_FALSE(reopened.hasKey("curMenuScreen"));
    EXPECT_TRUE(reopened.movedAside().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrongSchema,
    testing::Values(
        SchemaCase{"FlippedByteInAColumnName", "", true},
        SchemaCase{"TableDroppedAndRemadeOtherwise",
                   "DROP TABLE prefs; CREATE TABLE prefs (name TEXT, data BLOB);"
                   "INSERT INTO prefs VALUES ('15_solved', x'01')",
                   false},
        SchemaCase{"TableRemadeWithoutItsKey",
                   "CREATE TABLE copy AS SELECT * FROM prefs; DROP TABLE prefs;"
                   "ALTER TABLE copy RENAME TO prefs",
                   true},
        SchemaCase{"TriggerRefusingWrites",
                   "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END", true},
        SchemaCase{"RowsOfTheWrongKind",
                   "CREATE TABLE copy AS SELECT * FROM prefs; DROP TABLE prefs;"
                   "CREATE TABLE prefs (key, kind, value); INSERT INTO prefs SELECT * FROM copy;"
                   "INSERT INTO prefs VALUES (NULL, 0, 1), ('bad', 7, 1), ('bad2', 0, 'x');"
                   "DROP TABLE copy",
                   true}),
    [](const testing::TestParamInfo<SchemaCase>& info) { return info.param.name; });
