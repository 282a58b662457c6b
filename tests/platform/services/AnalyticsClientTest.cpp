#include "TempFolder.h"

#include "platform/core/Log.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Application.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace {

using engine::AnalyticsClient;
using Status = engine::AnalyticsClient::DependencyStatus;

class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsClient::setCollectionEnabled(false);
        engine::Application::setPersistentDataPath(folder.path());
    }
    void TearDown() override {
        AnalyticsClient::waitForChecks();
        AnalyticsClient::setCollectionEnabled(false);
    }

    // Runs one check to its end and says what it found.
    static Status check() {
        std::optional<Status> found;
        AnalyticsClient::checkAndFixDependenciesAsync([&found](Status status) { found = status; });
        AnalyticsClient::waitForChecks();
        EXPECT_TRUE(found.has_value());
        return found.value_or(Status::Available);
    }

    std::vector<nlohmann::json> eventLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder.path() / "analytics.jsonl");
        for (std::string text; std::getline(in, text);) {
            lines.push_back(nlohmann::json::parse(text));
        }
        return lines;
    }

    servicestest::TempFolder folder;
};

TEST_F(AnalyticsClientTest, ChecksOnAnotherThreadAndMakesAMissingFolder) {
    const auto nested = folder.path() / "not" / "yet";
    engine::Application::setPersistentDataPath(nested);
    std::filesystem::remove_all(nested);
    std::thread::id checkedOn;
    AnalyticsClient::checkAndFixDependenciesAsync(
        [&checkedOn](Status) { checkedOn = std::this_thread::get_id(); });
    AnalyticsClient::waitForChecks();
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
        engine::Application::setPersistentDataPath(c.prepare(folder.path()));
        EXPECT_EQ(check(), c.expected) << c.what;
    }
}

TEST_F(AnalyticsClientTest, EventsAreDroppedUntilCollectionIsOn) {
    AnalyticsClient::logEvent("Before", "Param", 1);
    EXPECT_TRUE(eventLines().empty());

    AnalyticsClient::setCollectionEnabled(true);
    AnalyticsClient::logEvent("Count", "Clicked", 1);
    AnalyticsClient::logEvent("Text", "Said", "a \"quoted\"\nline");
    AnalyticsClient::setCollectionEnabled(false);
    AnalyticsClient::logEvent("After", "Param", 2);

    const auto lines = eventLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Count");
    EXPECT_EQ(lines[0]["parameter"], "Clicked");
    EXPECT_TRUE(lines[0]["value"].is_number_integer());
    EXPECT_EQ(lines[0]["value"], 1);
    EXPECT_EQ(lines[1]["event"], "Text");
    EXPECT_EQ(lines[1]["value"], "a \"quoted\"\nline");
    EXPECT_TRUE(lines[1]["time"].is_number_integer());
}

TEST_F(AnalyticsClientTest, AFailedWriteIsLoggedAndDropped) {
    std::filesystem::create_directories(folder.path() / "analytics.jsonl");
    AnalyticsClient::setCollectionEnabled(true);
    engine::Log::startCapture();
    AnalyticsClient::logEvent("Count", "Clicked", 1);
    const auto logged = engine::Log::stopCapture();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("analytics.jsonl"), std::string::npos);
}

} // namespace
