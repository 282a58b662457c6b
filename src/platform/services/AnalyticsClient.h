#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

namespace engine {

class Application;
class Log;

// The game's usage statistics, kept on this machine: once collection is
// switched on, every event is appended as one JSON line to analytics.jsonl in
// the persistent data folder. Before that (and when the folder is unusable)
// events are dropped, so a player who never gets that far leaves no trace.
// One per run, in its Services; destroying it stops its worker thread, so a
// run (or a test) ends with no check half done.
class AnalyticsClient {
public:
    // What a dependency check found. Only Available lets collection work.
    enum class DependencyStatus : int {
        Available = 0,
        // The persistent data folder does not exist and could not be made.
        FolderMissing = 1,
        // The folder exists but analytics.jsonl cannot be opened for appending.
        FileNotWritable = 2,
    };
    using StatusAction = std::function<void(DependencyStatus)>;

    // Events go to `app`'s persistent data folder; failed writes to `log`.
    AnalyticsClient(const Application& app, Log& log);
    // Checks still waiting are dropped (what their actions would write to may
    // be going too); a check under way is finished first.
    ~AnalyticsClient();
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    // Checks, on the worker thread, that the events file can be written in the
    // current persistent data folder, making the folder when it is missing,
    // then runs `done` on that same thread with the result. Returns at once.
    void checkAndFixDependenciesAsync(StatusAction done);
    // Waits for every check started so far, its action included. The frame
    // loop never needs it; tests and the end of the program do.
    void waitForChecks();

    // Any thread may switch collection; logging reads it atomically.
    void setCollectionEnabled(bool enabled) { collecting_.store(enabled); }
    bool collectionEnabled() const { return collecting_.load(); }

    // One event with one parameter; written only while collection is on.
    // A write that fails is logged once per failure and dropped.
    void logEvent(std::string_view name, std::string_view parameter, std::string_view value);
    void logEvent(std::string_view name, std::string_view parameter, int32_t value);

    // The file events go to, in the persistent data folder of the moment.
    std::filesystem::path eventsFile() const;

private:
    template <class V> void append(std::string_view name, std::string_view parameter, const V& value);
    DependencyStatus checkFolder(const std::filesystem::path& folder);
    void runJobs();

    const Application& app_;
    Log& log_;
    std::atomic<bool> collecting_{false};
    // The checks' probe and the events' appends take turns on the file.
    std::mutex fileMutex_;
    // One worker thread runs the checks in the order asked, so a check never
    // holds up the frame loop; it starts with the first check.
    std::mutex jobsMutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace engine
