#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where the game's files are: the assets folder (read-only data shipped
// beside the program) and the persistent data folder (saves, working copies
// of shipped data, the log); and the requests a game may make of the system
// (open an address, quit).
class Application {
public:
    // The assets folder the launcher chose (--assets, else what
    // findDataPath finds); the source tree's assets until one is chosen.
    static const std::filesystem::path& dataPath();
    static void setDataPath(std::filesystem::path path);

    // The folder the launcher chose (--data-dir, else the game's default
    // folder); "data" in the working directory for programs that set none,
    // such as tests. Created on first use.
    static const std::filesystem::path& persistentDataPath();
    static void setPersistentDataPath(std::filesystem::path path);

    // A game's own data folder: $XDG_DATA_HOME/<folder>, else
    // ~/.local/share/<folder>.
    static std::filesystem::path defaultPersistentDataPath(const std::string& folder);

    // Opens an address with xdg-open, through an argument vector and never a
    // shell. Returns false when the helper could not be started.
    static bool openUrl(const std::string& url);

    // Asks the frame loop to stop after the current frame.
    static void quit();
    static bool quitRequested();
    static void clearQuitRequest();

    // Finds the assets folder from the running binary's location and the
    // game's folder name (<prefix>/share/<folder>/assets when installed).
    static std::filesystem::path findDataPath(const std::filesystem::path& executable,
                                              const std::string& folder);
};

} // namespace engine
