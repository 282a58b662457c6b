#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where the game's files are and what it is: the assets folder (read-only
// data shipped beside the program), the persistent data folder (saves, the
// working level database, the log), the version, and the requests a game may
// make of the system (open an address, quit). One per run, in its Services:
// a test sets its own folders without touching any other test's.
class Application {
public:
    // Empty paths take the defaults below.
    explicit Application(std::filesystem::path dataPath = {}, std::filesystem::path persistentPath = {});

    // The assets folder: --assets, else the source tree's assets for a
    // development build, else assets beside the binary, else the install
    // prefix's share folder.
    const std::filesystem::path& dataPath() const { return dataPath_; }
    void setDataPath(std::filesystem::path path);

    // $XDG_DATA_HOME/gemsort, else ~/.local/share/gemsort, or --data-dir.
    // Created on first use.
    const std::filesystem::path& persistentDataPath() const;
    void setPersistentDataPath(std::filesystem::path path);

    // The CMake project version.
    static std::string version();

    // Opens an address with xdg-open, through an argument vector and never a
    // shell. Returns false when the helper could not be started.
    static bool openUrl(const std::string& url);

    // Asks the frame loop to stop after the current frame.
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    void clearQuitRequest() { quit_ = false; }

    // Finds the assets folder from the running binary's location.
    static std::filesystem::path findDataPath(const std::filesystem::path& executable);

private:
    std::filesystem::path dataPath_;
    std::filesystem::path persistentPath_;
    bool quit_ = false;
};

} // namespace engine
