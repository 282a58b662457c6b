#include "platform/services/Application.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

Application::Application(std::filesystem::path dataPath, std::filesystem::path persistentPath) {
    setDataPath(std::move(dataPath));
    setPersistentDataPath(std::move(persistentPath));
}

namespace {

// Where the running program really is: the system's answer when it has one,
// so that a program started through PATH (whose argv[0] is a bare name) or
// through a link finds the folders beside its own file.
std::filesystem::path runningProgram(const std::filesystem::path& executable) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) {
        return self;
    }
    auto resolved = std::filesystem::weakly_canonical(executable, ec);
    return ec ? executable : resolved;
}

} // namespace

std::filesystem::path Application::findDataPath(const std::filesystem::path& executable,
                                                const std::string& folder) {
    std::error_code ec;
    const auto dir = runningProgram(executable).parent_path();
    const auto installed = std::filesystem::path("share") / folder / "assets";
    for (const auto& candidate :
         {dir / "assets", dir / ".." / installed, std::filesystem::path(ENGINE_SOURCE_ASSETS),
          std::filesystem::path(ENGINE_INSTALL_PREFIX) / installed}) {
        if (std::filesystem::is_directory(candidate, ec)) {
            return std::filesystem::weakly_canonical(candidate, ec);
        }
    }
    return std::filesystem::path(ENGINE_SOURCE_ASSETS);
}

std::filesystem::path Application::defaultPersistentDataPath(const std::string& folder) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / folder;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local/share" / folder;
    }
    return std::filesystem::current_path() / (folder + "-data");
}

void Application::setDataPath(std::filesystem::path path) {
    dataPath_ = path.empty() ? std::filesystem::path(ENGINE_SOURCE_ASSETS) : std::move(path);
}

const std::filesystem::path& Application::persistentDataPath() const {
    std::error_code ec;
    std::filesystem::create_directories(persistentPath_, ec);
    return persistentPath_;
}

void Application::setPersistentDataPath(std::filesystem::path path) {
    persistentPath_ = path.empty() ? std::filesystem::current_path() / "data" : std::move(path);
}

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
