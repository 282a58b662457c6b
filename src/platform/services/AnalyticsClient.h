#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

// The game's usage statistics, kept on this machine: once collection is
// switched on, every event is appended as one JSON line to analytics.jsonl in
// the persistent data folder. Before that (and when the folder is unusable)
// events are dropped, so a player who never gets that far leaves no trace.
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

    // Checks, on a worker thread, that the events file can be written in the
    // current persistent data folder, making the folder when it is missing,
    // then runs `done` on that same thread with the result. Returns at once.
    static void checkAndFixDependenciesAsync(StatusAction done);
    // Waits for every check started so far, its action included. The frame
    // loop never needs it; tests and the end of the program do.
    static void waitForChecks();

    // Any thread may switch collection; logging reads it atomically.
    static void setCollectionEnabled(bool enabled);
    static bool collectionEnabled();

    // One event with one parameter; written only while collection is on.
    // A write that fails is logged once per failure and dropped.
    static void logEvent(std::string_view name, std::string_view parameter, std::string_view value);
    static void logEvent(std::string_view name, std::string_view parameter, int32_t value);

    // The file events go to, in the persistent data folder of the moment.
    static std::filesystem::path eventsFile();
};

} // namespace engine
