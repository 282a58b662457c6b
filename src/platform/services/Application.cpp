#include "platform/services/Application.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {
namespace {

std::filesystem::path defaultPersistentPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "gemsort";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local/share/gemsort";
    }
    return std::filesystem::current_path() / "gemsort-data";
}

} // namespace

Application::Application(std::filesystem::path dataPath, std::filesystem::path persistentPath) {
    setDataPath(std::move(dataPath));
    setPersistentDataPath(std::move(persistentPath));
}

std::filesystem::path Application::findDataPath(const std::filesystem::path& executable) {
    std::error_code ec;
    const auto dir = executable.parent_path();
    for (const auto& candidate : {dir / "assets", dir / "../share/gemsort/assets",
                                  std::filesystem::path(GEMSORT_SOURCE_ASSETS),
                                  std::filesystem::path(GEMSORT_INSTALL_ASSETS)}) {
        if (std::filesystem::is_directory(candidate, ec)) {
            return std::filesystem::weakly_canonical(candidate, ec);
        }
    }
    return std::filesystem::path(GEMSORT_SOURCE_ASSETS);
}

void Application::setDataPath(std::filesystem::path path) {
    dataPath_ = path.empty() ? std::filesystem::path(GEMSORT_SOURCE_ASSETS) : std::move(path);
}

const std::filesystem::path& Application::persistentDataPath() const {
    std::error_code ec;
    std::filesystem::create_directories(persistentPath_, ec);
    return persistentPath_;
}

void Application::setPersistentDataPath(std::filesystem::path path) {
    persistentPath_ = path.empty() ? defaultPersistentPath() : std::move(path);
}

std::string Application::version() { return GEMSORT_VERSION; }

bool Application::openUrl(const std::string& url) {
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    // xdg-open hands the address to the desktop and exits; reap it so no
    // zombie is left behind.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace engine
