/*
 * Drives the analytics client against a temporary folder and checks its background dependency
 * check and the events file it writes. The fixture's `check` turns the asynchronous check into a
 * plain call, and `eventLines` parses the file back, one JSON value per line. Tests steer the
 * outcome by changing what lies on disk or by moving the data path before they call the client.
 */
#include "TempFolder.h"

#include "platform/core/Log.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Application.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

using engine::AnalyticsClient;
using Status = engine::AnalyticsClient::DependencyStatus;

// A client of its own per test, writing in the test's folder.
class AnalyticsClientTest : public ::testing::Test {
protected:
    // Runs one check to its end and says what it found.
    Status check() {
        // The action writes to this local by reference from another thread, so the wait below has
        // to come before the read and before the function returns.
        std::optional<Status> found;
        analytics.checkAndFixDependenciesAsync([&found](Status status) { found = status; });
        analytics.waitForChecks();
        EXPECT_TRUE(found.has_value());
        // If the action never ran, the failure is already recorded above; the default only avoids
        // reading an empty optional.
        return found.value_or(Status::Available);
    }

    // A missing file gives an empty list, since the stream then yields no lines. A line that is
    // not valid JSON makes `parse` throw and fails the test.
    std::vector<nlohmann::json> eventLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder.path() / "analytics.jsonl");
        for (std::string text; std::getline(in, text);) {
            lines.push_back(nlohmann::json::parse(text));
        }
        return lines;
    }

    // The order matters: the application takes the folder's path, and the client takes the
    // application and the log. Destruction runs in reverse, so the client goes first.
    servicestest::TempFolder folder;
    engine::Application app{{}, folder.path()};
    engine::Log log;
    AnalyticsClient analytics{app, log};
};

TEST_F(AnalyticsClientTest, ChecksOnAnotherThreadAndMakesAMissingFolder) {
    const auto nested = folder.path() / "not" / "yet";
    app.setPersistentDataPath(nested);
    // Removed after the path is set, so the folder found at the end was made by a check.
    std::filesystem::remove_all(nested);
    std::thread::id checkedOn;
    analytics.checkAndFixDependenciesAsync([&checkedOn](Status) { checkedOn = std::this_thread::get_id(); });
    analytics.waitForChecks();
    // A default thread id belongs to no thread, so this proves the action ran at all; the next
    // line proves it ran elsewhere.
    EXPECT_NE(checkedOn, std::thread::id{});
    EXPECT_NE(checkedOn, std::this_thread::get_id());
    EXPECT_EQ(check(), Status::Available);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST_F(AnalyticsClientTest, UnusableFoldersAreReported) {
    struct Case {
        const char* what;
        std::function<std::filesystem::path(const std::filesystem::path&)> prepare;
        Status expected;
    };
    // In the first case a directory would have to be made beneath a regular file, which fails. In
    // the second the folder exists, but a directory holds the name of the events file, so it
    // cannot be opened for writing.
    const std::vector<Case> cases = {
        {"a file stands where the folder should be",
         [](const std::filesystem::path& root) {
             std::ofstream(root / "plain-file") << "x";
             return root / "plain-file" / "data";
         },
         Status::FolderMissing},
        {"the events file is a folder",
         [](const std::filesystem::path& root) {
             std::filesystem::create_directories(root / "data" / "analytics.jsonl");
             return root / "data";
         },
         Status::FileNotWritable},
    };
    for (const auto& c : cases) {
        app.setPersistentDataPath(c.prepare(folder.path()));
        EXPECT_EQ(check(), c.expected) << c.what;
    }
}

TEST_F(AnalyticsClientTest, EventsAreDroppedUntilCollectionIsOn) {
    analytics.logEvent("Before", "Param", 1);
    EXPECT_TRUE(eventLines().empty());

    analytics.setCollectionEnabled(true);
    analytics.logEvent("Count", "Clicked", 1);
    // The value holds quotes and a line break. Written unescaped, the break would split the record
    // in two and `eventLines` could not parse it.
    analytics.logEvent("Text", "Said", "a \"quoted\"\nline");
    analytics.setCollectionEnabled(false);
    analytics.logEvent("After", "Param", 2);

    const auto lines = eventLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Count");
    EXPECT_EQ(lines[0]["parameter"], "Clicked");
    // The type is checked apart from the value because the JSON library treats 1.0 and 1 as equal.
    EXPECT_TRUE(lines[0]["value"].is_number_integer());
    EXPECT_EQ(lines[0]["value"], 1);
    EXPECT_EQ(lines[1]["event"], "Text");
    EXPECT_EQ(lines[1]["value"], "a \"quoted\"\nline");
    EXPECT_TRUE(lines[1]["time"].is_number_integer());
}

TEST_F(AnalyticsClientTest, AFailedWriteIsLoggedAndDropped) {
    std::filesystem::create_directories(folder.path() / "analytics.jsonl");
    analytics.setCollectionEnabled(true);
    // Capture starts after collection is switched on, so the single line expected below can only
    // come from the event.
    log.startCapture();
    analytics.logEvent("Count", "Clicked", 1);
    const auto logged = log.stopCapture();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("analytics.jsonl"), std::string::npos);
}

// The client's end waits for the check under way: nothing of it runs once
// the client (and what its action writes to) is gone.
TEST_F(AnalyticsClientTest, DestroyingTheClientWaitsForTheRunningCheck) {
    auto client = std::make_unique<AnalyticsClient>(app, log);
    std::promise<void> started;
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    bool finished = false;
    client->checkAndFixDependenciesAsync([&](Status) {
        started.set_value();
        opened.wait();
        finished = true;
    });
    // Without this wait the client could be destroyed before the action starts, and the test would
    // not meet a running check.
    started.get_future().wait();
    // The gate has to be opened from another thread: `reset` blocks until the action ends, and the
    // action blocks until the gate opens.
    std::thread opener([&gate] { gate.set_value(); });
    client.reset();
    opener.join();
    EXPECT_TRUE(finished);
}

} // namespace
