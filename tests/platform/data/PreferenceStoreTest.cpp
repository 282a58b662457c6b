/*
 * Checks PreferenceStore against a real database file in the fixture's folder, and once with no
 * file at all. The usual pattern is to write through one store, let its scope or its process end,
 * and read through a second store on the same path, so the expectations see what reached the disk
 * and not what the first object remembered. Child processes killed with SIGKILL play the part of
 * crashes. Files that are overwritten or cut play the part of damage, and movedAside() then tells
 * whether the old file was put away.
 */
#include <gtest/gtest.h>

#include "PrefsFolder.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using engine::PreferenceStore;


TEST_F(PrefsFolder, KindsAndDefaults) {
    PreferenceStore store(log, file);
    store.setInt("count", -7);
    // Compared with == below, so the store must hand back the very same float, with no digits lost
    // on the way.
    store.setFloat("width", 597.82f);
    store.setString("lang", "Kannada");
    EXPECT_EQ(store.getInt("count"), -7);
    EXPECT_EQ(store.getFloat("width"), 597.82f);
    EXPECT_EQ(store.getString("lang"), "Kannada");
    // Missing keys and keys of another kind read as the default.
    EXPECT_EQ(store.getInt("missing", 4), 4);
    // width holds a float and is not converted: the answer is the default 9, not 597.
    EXPECT_EQ(store.getInt("width", 9), 9);
    EXPECT_EQ(store.getFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(store.getString("count", "none"), "none");
    EXPECT_TRUE(store.hasKey("width"));
    EXPECT_FALSE(store.hasKey("Width"));
    // A key can change kind.
    store.setString("count", "many");
    // The string replaced the int under the same key; a store keeping one slot per kind would
    // still answer -7 here.
    EXPECT_EQ(store.getInt("count", 3), 3);
    EXPECT_EQ(store.getString("count"), "many");
}

TEST_F(PrefsFolder, ValuesSurviveReopeningAndDeletesStick) {
    {
        PreferenceStore store(log, file);
        store.setInt("15_solved", 1);
        store.setInt("15_unlocked", 1);
        store.setString("curMenuScreen", "LevelSelect");
        store.deleteKey("15_unlocked");
    }
    PreferenceStore store(log, file);
    EXPECT_EQ(store.getInt("15_solved"), 1);
    EXPECT_FALSE(store.hasKey("15_unlocked"));
    EXPECT_EQ(store.getString("curMenuScreen"), "LevelSelect");
    store.deleteAll();
    EXPECT_TRUE(store.entries().empty());
    store.setInt("isFirstTime", 1);
    EXPECT_EQ(store.entries().size(), 1u);
}

TEST_F(PrefsFolder, WriteSurvivesAWriterKilledRightAfterIt) {
    // The fork comes while no store is open, because an SQLite connection must not be carried into
    // a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStore store(log, file);
        // Neither save() nor the destructor runs before the kill, so each set call must itself
        // have handed its value to the system by the time it returns.
        store.setInt("prevLevel", 42);
        store.setString("curLevel", "43");
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that got past raise() would leave through _exit(0) and fail here. WTERMSIG has a
    // meaning just for a child ended by a signal, hence the order of the two checks.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    PreferenceStore store(log, file);
    EXPECT_EQ(store.getInt("prevLevel"), 42);
    EXPECT_EQ(store.getString("curLevel"), "43");
    EXPECT_TRUE(store.movedAside().empty());
}

// A group of writes cut short by a kill leaves none of its writes; a whole
// group, nested groups included, is all there after a kill that follows it.
TEST_F(PrefsFolder, AGroupOfWritesLandsWholeOrNotAtAll) {
    struct Case {
        const char* name;
        bool killedInside;
    };
    for (const Case c : {Case{"killed inside the group", true}, Case{"killed after it", false}}) {
        {
            PreferenceStore store(log, file);
            // Both cases use the same file, so the second would otherwise start from the entries
            // the first left.
            store.deleteAll();
            store.setInt("0_unlocked", 1);
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PreferenceStore store(log, file);
            {
                PreferenceStore::Transaction group(store);
                store.setInt("isFirstTime", 0);
                store.setInt("0_unlocked", 0);
                {
                    // The inner group ends before the kill in both cases. In the first, 1_unlocked
                    // must still be missing afterwards, so ending a nested group commits nothing
                    // by itself.
                    PreferenceStore::Transaction inner(store);
                    store.setInt("1_unlocked", 0);
                }
                if (c.killedInside) {
                    ::raise(SIGKILL);
                }
                store.setInt("0_unlocked", 1);
            }
            ::raise(SIGKILL);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.name;
        PreferenceStore store(log, file);
        // 1 is right in both cases for different reasons: killed inside, the 0 is dropped and the
        // 1 from before the fork stands; killed after, the last write of the group wins.
        EXPECT_EQ(store.getInt("0_unlocked"), 1) << c.name;
        EXPECT_EQ(store.hasKey("isFirstTime"), !c.killedInside) << c.name;
        EXPECT_EQ(store.hasKey("1_unlocked"), !c.killedInside) << c.name;
        EXPECT_TRUE(store.movedAside().empty()) << c.name;
    }
}

TEST_F(PrefsFolder, DamagedStoreIsMovedAsideAndAFreshOneStarts) {
    {
        std::ofstream out(file, std::ios::binary);
        out << "this is not a database, just bytes left by something else";
    }
    log.startCapture();
    // Quiet does not stop the capture: the line must still arrive there, as the count of 1 below
    // needs.
    log.setQuiet(true);
    PreferenceStore store(log, file);
    log.setQuiet(false);
    const auto lines = log.stopCapture();

    ASSERT_FALSE(store.movedAside().empty());
    EXPECT_TRUE(std::filesystem::exists(store.movedAside()));
    std::ifstream kept(store.movedAside());
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    // rfind with position 0 is a starts-with test: the damaged bytes are kept, not rewritten.
    EXPECT_EQ(content.rfind("this is not a database", 0), 0u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos);
    EXPECT_NE(lines[0].find(store.movedAside().string()), std::string::npos);

    store.setInt("isFirstTime", 1);
    // Opened while the first store is still alive, so two connections share the file, and the new
    // database must not look damaged to the second.
    PreferenceStore reopened(log, file);
    EXPECT_EQ(reopened.getInt("isFirstTime"), 1);
    EXPECT_TRUE(reopened.movedAside().empty());
}

TEST_F(PrefsFolder, TruncatedDatabaseIsMovedAside) {
    {
        PreferenceStore store(log, file);
        for (int i = 0; i < 200; ++i) {
            store.setString("key" + std::to_string(i), std::string(100, 'x'));
        }
        // save() empties the write-ahead log into the database file, so the cut below hits the
        // data itself.
        store.save();
    }
    // Cut the file in the middle of its pages.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2 + 100);
    // The cut leaves the start of the file as it was, so it still begins like a database, unlike
    // the plain text in the test before.
    log.setQuiet(true);
    PreferenceStore store(log, file);
    log.setQuiet(false);
    EXPECT_FALSE(store.movedAside().empty());
    EXPECT_TRUE(store.entries().empty());
}

// Without a file the store lives in memory: two of them share nothing, and
// nothing reaches the disk.
TEST_F(PrefsFolder, StoresWithoutAFileAreSeparateAndInMemory) {
    PreferenceStore a(log);
    PreferenceStore b(log);
    a.setInt("a", 1);
    EXPECT_EQ(a.getInt("a"), 1);
    EXPECT_FALSE(b.hasKey("a"));
    EXPECT_TRUE(a.file().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// Setting a key to the value and kind it already holds commits nothing (the
// write-ahead log, emptied by save(), stays empty), while any other value,
// or the same value as another kind, is written and read back.
TEST_F(PrefsFolder, RewritingAHeldValueMakesNoCommit) {
    using Set = std::function<void(PreferenceStore&)>;
    struct Rewrite {
        const char* what;
        Set first;
        Set second;
        bool commits;
        // Runs on a store opened afterwards, so it judges the file and not the writer's memory.
        std::function<bool(const PreferenceStore&)> readsBack;
    };
    // Kinds count as much as values: 3 and 3.0f are equal numbers, yet the int must give way to
    // the float, after which getInt falls back to -1.
    const Rewrite cases[] = {
        {"same int", [](auto& s) { s.setInt("k", 3); }, [](auto& s) { s.setInt("k", 3); }, false,
         [](const auto& s) { return s.getInt("k") == 3; }},
        {"other int", [](auto& s) { s.setInt("k", 3); }, [](auto& s) { s.setInt("k", 4); }, true,
         [](const auto& s) { return s.getInt("k") == 4; }},
        {"same float", [](auto& s) { s.setFloat("k", 0.1f); }, [](auto& s) { s.setFloat("k", 0.1f); }, false,
         [](const auto& s) { return s.getFloat("k") == 0.1f; }},
        {"other float", [](auto& s) { s.setFloat("k", 0.1f); }, [](auto& s) { s.setFloat("k", 0.2f); }, true,
         [](const auto& s) { return s.getFloat("k") == 0.2f; }},
        {"same string", [](auto& s) { s.setString("k", "Tamil"); }, [](auto& s) { s.setString("k", "Tamil"); },
         false, [](const auto& s) { return s.getString("k") == "Tamil"; }},
        {"other case", [](auto& s) { s.setString("k", "Tamil"); }, [](auto& s) { s.setString("k", "tamil"); },
         true, [](const auto& s) { return s.getString("k") == "tamil"; }},
        {"int as float", [](auto& s) { s.setInt("k", 3); }, [](auto& s) { s.setFloat("k", 3.0f); }, true,
         [](const auto& s) { return s.getFloat("k") == 3.0f && s.getInt("k", -1) == -1; }},
        {"text as int", [](auto& s) { s.setString("k", "3"); }, [](auto& s) { s.setInt("k", 3); }, true,
         [](const auto& s) { return s.getInt("k") == 3 && s.getString("k", "none") == "none"; }},
        {"new key", [](auto& s) { s.setInt("other", 3); }, [](auto& s) { s.setInt("k", 3); }, true,
         [](const auto& s) { return s.getInt("k") == 3; }},
    };
    auto wal = file;
    wal += "-wal";
    for (const Rewrite& rewrite : cases) {
        SCOPED_TRACE(rewrite.what);
        // SQLite keeps its log and shared memory beside the database under these endings; a log
        // left by one case must not meet the next case's new database.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(file.string() + suffix);
        }
        {
            PreferenceStore store(log, file);
            rewrite.first(store);
            store.save();
            // Zero here makes the later size tell of the second write alone.
            ASSERT_EQ(std::filesystem::file_size(wal), 0u);
            rewrite.second(store);
            // Measured while the store is open, since SQLite removes the log when the last
            // connection closes.
            EXPECT_EQ(std::filesystem::file_size(wal) > 0, rewrite.commits);
            EXPECT_TRUE(store.savingAvailable());
        }
        PreferenceStore reopened(log, file);
        EXPECT_TRUE(rewrite.readsBack(reopened));
    }
}
