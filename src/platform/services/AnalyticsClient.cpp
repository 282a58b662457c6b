/*
 * Appends analytics events to a local file, one JSON object per line, and checks in the background
 * that the file can be written. Events are written at once on the calling thread, while checks
 * queue as jobs for a single worker thread, started by the first check. `jobsMutex_` guards the
 * queue and its flags, and `fileMutex_` keeps checks and event writes from touching the file
 * together.
 */
#include "platform/services/AnalyticsClient.h"

#include "platform/core/Log.h"
#include "platform/services/Application.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

namespace engine {
namespace {

constexpr const char* kEventsFileName = "analytics.jsonl";

} // namespace

AnalyticsClient::AnalyticsClient(const Application& app, Log& log) : app_(app), log_(log) {
}

AnalyticsClient::~AnalyticsClient() {
    {
        std::lock_guard lock(jobsMutex_);
        stopping_ = true;
        // Checks still queued are dropped and their callbacks never run; one already running is
        // finished, since the join waits for it.
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void AnalyticsClient::runJobs() {
    std::unique_lock lock(jobsMutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Waking to an empty queue means the client is stopping.
        if (jobs_.empty()) {
            return;
        }
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // The job runs unlocked so that others can queue checks meanwhile; `busy_` tells waiters
        // that the empty queue is not yet the end.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

AnalyticsClient::DependencyStatus AnalyticsClient::checkFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error from creating the folder is not examined, because what counts is whether a folder
    // is there afterwards.
    if (!std::filesystem::is_directory(folder, ec)) {
        return DependencyStatus::FolderMissing;
    }
    std::lock_guard lock(fileMutex_);
    // Opening for append creates a missing file and keeps the events of an existing one.
    std::ofstream probe(folder / kEventsFileName, std::ios::app);
    return probe ? DependencyStatus::Available : DependencyStatus::FileNotWritable;
}

void AnalyticsClient::checkAndFixDependenciesAsync(StatusAction done) {
    // The folder is read here, on the caller's thread: the path setters are
    // not made for other threads.
    auto job = [this, folder = app_.persistentDataPath(), done = std::move(done)] {
        const DependencyStatus status = checkFolder(folder);
        if (done) {
            // The callback runs on the worker thread, not on the caller's.
            done(status);
        }
    };
    {
        std::lock_guard lock(jobsMutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { runJobs(); });
        }
    }
    wake_.notify_all();
}

// Must not be called from a check's callback: `busy_` stays true while that runs, so the wait
// would not end.
void AnalyticsClient::waitForChecks() {
    std::unique_lock lock(jobsMutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

template <class V>
void AnalyticsClient::append(std::string_view name, std::string_view parameter, const V& value) {
    // Events logged while collecting is off are dropped, not kept for later.
    if (!collecting_.load()) {
        return;
    }
    // Logging "level", "number" and 3 writes an object with event "level", parameter "number",
    // value 3 and the time in whole seconds.
    nlohmann::json line{{"event", std::string(name)}, {"parameter", std::string(parameter)}};
    line["value"] = value;
    line["time"] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const auto file = eventsFile();
    std::lock_guard lock(fileMutex_);
    std::ofstream out(file, std::ios::app);
    out << line.dump() << '\n';
    // Flushing before the test brings a failed write to light here, while it can still be logged.
    out.flush();
    if (!out) {
        log_.line("analytics: could not write an event to " + file.string());
    }
}

void AnalyticsClient::logEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    append(name, parameter, std::string(value));
}

void AnalyticsClient::logEvent(std::string_view name, std::string_view parameter, int32_t value) {
    append(name, parameter, value);
}

std::filesystem::path AnalyticsClient::eventsFile() const {
    return app_.persistentDataPath() / kEventsFileName;
}

} // namespace engine
