#include "platform/services/AnalyticsClient.h"

#include "platform/core/Log.h"
#include "platform/services/Application.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// One worker thread runs the checks in the order asked, so a check never
// holds up the frame loop and the program ends with no check half done.
class Worker {
public:
    ~Worker() {
        {
            // Checks still waiting at the program's end are dropped: what
            // their actions would write to may already be gone.
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    void post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (!thread_.joinable()) {
                thread_ = std::thread([this] { run(); });
            }
        }
        wake_.notify_all();
    }

    void waitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                return;
            }
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            job();
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

Worker& worker() {
    static Worker w;
    return w;
}

std::atomic<bool>& collecting() {
    static std::atomic<bool> on{false};
    return on;
}

std::mutex& fileMutex() {
    static std::mutex m;
    return m;
}

constexpr const char* kEventsFileName = "analytics.jsonl";

AnalyticsClient::DependencyStatus checkFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        return AnalyticsClient::DependencyStatus::FolderMissing;
    }
    std::lock_guard lock(fileMutex());
    std::ofstream probe(folder / kEventsFileName, std::ios::app);
    return probe ? AnalyticsClient::DependencyStatus::Available
                 : AnalyticsClient::DependencyStatus::FileNotWritable;
}

void append(nlohmann::json line) {
    if (!collecting().load()) {
        return;
    }
    line["time"] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const auto file = AnalyticsClient::eventsFile();
    std::lock_guard lock(fileMutex());
    std::ofstream out(file, std::ios::app);
    out << line.dump() << '\n';
    out.flush();
    if (!out) {
        Log::line("analytics: could not write an event to " + file.string());
    }
}

nlohmann::json eventLine(std::string_view name, std::string_view parameter) {
    return {{"event", std::string(name)}, {"parameter", std::string(parameter)}};
}

} // namespace

void AnalyticsClient::checkAndFixDependenciesAsync(StatusAction done) {
    // The folder is read here, on the caller's thread: the path setters are
    // not made for other threads.
    worker().post([folder = Application::persistentDataPath(), done = std::move(done)] {
        const DependencyStatus status = checkFolder(folder);
        if (done) {
            done(status);
        }
    });
}

void AnalyticsClient::waitForChecks() {
    worker().waitIdle();
}

void AnalyticsClient::setCollectionEnabled(bool enabled) {
    collecting().store(enabled);
}

bool AnalyticsClient::collectionEnabled() {
    return collecting().load();
}

void AnalyticsClient::logEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    auto line = eventLine(name, parameter);
    line["value"] = std::string(value);
    append(std::move(line));
}

void AnalyticsClient::logEvent(std::string_view name, std::string_view parameter, int32_t value) {
    auto line = eventLine(name, parameter);
    line["value"] = value;
    append(std::move(line));
}

std::filesystem::path AnalyticsClient::eventsFile() {
    return Application::persistentDataPath() / kEventsFileName;
}

} // namespace engine
