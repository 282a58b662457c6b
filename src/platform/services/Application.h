#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where the game's files are: the assets folder (read-only data shipped
// beside the program) and the persistent data folder (saves, working copies
// of shipped data, the log); and the requests a game may make of the system
// (open an address, quit). One per run, in its Services: a test sets its own
// folders without touching any other test's.
class Application {
public:
    // Empty folders take the defaults below.
    explicit Application(std::filesystem::path dataPath = {}, std::filesystem::path persistentPath = {});

    // The assets folder the launcher chose (--assets, else what
    // findDataPath finds); the source tree's assets when none is given.
    const std::filesystem::path& dataPath() const { return dataPath_; }
    void setDataPath(std::filesystem::path path);

    // The folder the launcher chose (--data-dir, else the game's default
    // folder); "data" in the working directory for programs that give none,
    // such as tests. Created on first use.
    const std::filesystem::path& persistentDataPath() const;
    void setPersistentDataPath(std::filesystem::path path);

    // A game's own data folder: $XDG_DATA_HOME/<folder>, else
    // ~/.local/share/<folder>.
    static std::filesystem::path defaultPersistentDataPath(const std::string& folder);

    // Opens an address with xdg-open, through an argument vector and never a
    // shell. Returns false when the helper could not be started.
    static bool openUrl(const std::string& url);

    // Asks the frame loop to stop after the current frame.
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    void clearQuitRequest() { quit_ = false; }

    // Finds the assets folder from the running binary's location (as the
    // system reports it, else `executable`) and the game's folder name:
    // assets beside it, <prefix>/share/<folder>/assets when it is installed
    // in <prefix>/bin (wherever the prefix was moved), then the source
    // tree's and the configured install prefix's.
    static std::filesystem::path findDataPath(const std::filesystem::path& executable,
                                              const std::string& folder);

private:
    std::filesystem::path dataPath_;
    std::filesystem::path persistentPath_;
    bool quit_ = false;
};

} // namespace engine
